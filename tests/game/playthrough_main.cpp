// Plays one script (play_script.h) through the whole runtime on the headless
// platform: the game runs on its program thread exactly as in the real
// program, while the script runs on the window thread in place of the event
// loop, pressing keys through the window's handlers and reading the shown
// page back as text. The test clock follows real time unless the script
// freezes it or steps it along while it waits; "advance" moves it on at no
// real cost.
//
// A key is pressed only once the game is in the wait it is meant for: a key
// that arrives while a wait still drops the keys typed before it would be
// thrown away. At the command prompt that is known from the screen (the
// entry has drawn its clock, or echoed what was typed); elsewhere from the
// runtime's count of empty key reads: three since the last press or the last
// thing seen on the screen mean the game has taken that key, finished any
// dropping of early keys (which ends on an empty read) and is reading again.
//
// Exit status: 0 when every step held and the runtime ended the process
// with the expected code; 1 with a report on standard error otherwise.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/world.h"
#include "named_texts.h"
#include "page_text.h"
#include "play_script.h"
#include "runtime/base/errors.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/strings/string_stores.h"
#include "runtime/frame/startup.h"
#include "runtime/input/key_reading.h"
#include "runtime/platform/double/graphics_double.h"
#include "runtime/platform/double/test_platform.h"
#include "screen_rows.h"

namespace {

using steady = std::chrono::steady_clock;

constexpr std::int64_t start_clock_ms = 1000;
// Real time a waiting step allows before the game counts as stuck.
constexpr auto expect_timeout = std::chrono::seconds(30);
// Empty key reads after a press, or after the text of a wait was seen, that
// show the game reading keys in that wait: one may still belong to the wait
// the press ended (a read that found nothing just before the key came), one
// ends the new wait's dropping of early keys, and the third is the new
// wait's own.
constexpr std::uint32_t empty_reads_before_a_key = 3;

play_script script;
std::string script_path;
// -1 until an expect-exit step is reached; then the code it expects.
std::atomic<int> expected_exit_code{-1};
std::atomic<int> current_source_line{0};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "%s:%d: %s\n", script_path.c_str(), current_source_line.load(), why.c_str());
  if (screen_page* page = shown_page.load()) std::fprintf(stderr, "screen:\n%s\n", page_dump(*page).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// The runtime's end of the process. Ending it here, at once, keeps static
// destructors from running under the script thread, which still polls.
void on_process_exit(int code) {
  const int expected = expected_exit_code.load();
  if (expected < 0) fail("the program ended (code " + std::to_string(code) + ") before the script expected it");
  if (code != expected) fail("exit code " + std::to_string(code) + ", expected " + std::to_string(expected));
  std::fflush(stdout);
  std::_Exit(0);
}

// Resident memory of this process in KiB, or -1 where it cannot be read.
long resident_kib() {
#ifdef __linux__
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
  std::fclose(status);
  return kib;
#else
  return -1;
#endif
}

// One line of figures for soak runs. The stores belong to the program
// thread; the script reads them while the game waits at the prompt with
// nothing typed, where they stand still between the editor's passes. Plain
// reads from another thread: a figure, not a check a thread sanitizer could
// vouch for.
void print_store_figures(int number) {
  std::printf("figures %d heap_size %zu heap_used %zu temporaries %u resident_kib %ld clock_ms %lld\n", number,
              stores.heap_size, stores.heap_used, stores.temp_next - 1, resident_kib(),
              static_cast<long long>(platform::clock_ms()));
  std::fflush(stdout);
}

class script_player {
 public:
  explicit script_player(const platform::window_handlers& handlers) : handlers_(handlers) {}

  void play() {
    const std::vector<play_step>& steps = script.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      current_source_line = steps[i].source_line;
      // The step before expect-exit (the key that answers the last prompt)
      // ends the program, and its exit can come from the program thread
      // before this thread has reached the next step.
      if (i + 1 < steps.size() && steps[i + 1].kind == step_kind::expect_exit)
        expected_exit_code = static_cast<int>(steps[i + 1].number);
      run(steps[i]);
    }
    fail("the script ended without expect-exit");
  }

 private:
  const platform::window_handlers& handlers_;
  enum class clock_mode { follow, freeze, step };
  clock_mode clock_mode_ = clock_mode::follow;
  std::int64_t clock_step_ms_ = 0;
  steady::time_point follow_anchor_ = steady::now();
  std::int64_t clock_at_anchor_ms_ = start_clock_ms;
  steady::time_point last_window_pass_ = steady::now();
  int figures_printed_ = 0;
  // The command entry is past its dropping of early keys and takes keys:
  // its clock or its echo was seen, and no Enter has ended it since. The
  // entry may also end by itself (the countdown): see in_entry().
  bool at_entry_ = false;
  // The runtime's count of empty key reads after the last press, and after
  // the last press or successful wait, whichever came later.
  std::uint32_t empty_reads_at_press_ = empty_key_reads();
  std::uint32_t empty_reads_at_sync_ = empty_reads_at_press_;

  // Moves the test clock (with real time, or one step per look while the
  // script waits) and does the window thread's own work (due timers,
  // redraws) about every 16 ms.
  void tick() {
    if (clock_mode_ == clock_mode::step) test_platform::advance_clock_ms(clock_step_ms_);
    if (clock_mode_ == clock_mode::follow) {
      const auto real_ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - follow_anchor_).count();
      test_platform::set_clock_ms(clock_at_anchor_ms_ + real_ms);
    }
    if (steady::now() - last_window_pass_ >= std::chrono::milliseconds(16)) {
      last_window_pass_ = steady::now();
      test_platform::run_due_timers();
      handlers_.display();
      // The graphics double keeps a copy of every picture uploaded; no
      // script reads it, and a long session would fill memory with it.
      graphics_double::clear_record();
    }
  }

  void reanchor() {
    follow_anchor_ = steady::now();
    clock_at_anchor_ms_ = platform::clock_ms();
  }

  void wait_real(std::chrono::milliseconds duration) {
    const auto until = steady::now() + duration;
    while (steady::now() < until) {
      tick();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }

  template <class Condition>
  void wait_until(Condition&& holds, const std::string& what) {
    const auto until = steady::now() + expect_timeout;
    while (!holds()) {
      if (steady::now() > until) fail("timed out waiting for " + what);
      tick();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    empty_reads_at_sync_ = empty_key_reads();
  }

  static const screen_page& page() { return *shown_page.load(); }

  static bool screen_contains(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
      if (page_row(page(), row).find(text) != std::string::npos) return true;
    return false;
  }

  // The entry's first pass has drawn the clock and nothing is typed yet.
  // The prompt row is looked at first: the turn cleared row 2 before it
  // printed the prompt, so a clock seen afterwards is this turn's.
  static bool prompt_waiting() {
    bool prompt_shown = false;
    for (int row = 3; row <= 25 && !prompt_shown; ++row) prompt_shown = page_row_trimmed(page(), row) == ">";
    return prompt_shown && clock_drawn(page_row(page(), 2));
  }

  // Row 2 holds the entry's clock. Each pass of the entry first restores
  // the page saved without it, so a blank row 2 is a pass half done.
  static bool clock_drawn(const std::string& clock_row) {
    return clock_row.size() >= 42 && clock_row[35] == ':' && clock_row[38] == '.';
  }

  // What the line editor shows once it has taken every key of `typed`:
  // the prompt and the letters and spaces, upper-cased.
  static std::string echo_of(const std::string& typed) {
    std::string echo = "> ";
    for (char c : typed) {
      if (c >= 'a' && c <= 'z') echo.push_back(static_cast<char>(c - 32));
      else if ((c >= 'A' && c <= 'Z') || c == ' ') echo.push_back(c);
    }
    while (echo.back() == ' ') echo.pop_back();
    return echo;
  }

  static bool row_reads(const std::string& text) {
    for (int row = 3; row <= 25; ++row)
      if (page_row_trimmed(page(), row) == text) return true;
    return false;
  }

  static bool rows_read(const screen_rows& rows) {
    for (const auto& [row, text] : rows)
      if (page_row_trimmed(page(), row) != text) return false;
    return true;
  }

  // The room's description stands from row 17 on.
  static bool room_shown(room_id room) { return rows_read(room_description_rows(room)); }

  // The room whose description the screen shows, or none.
  static room_id room_on_screen() {
    for (int index = 0; index < room_count; ++index)
      if (room_shown(static_cast<room_id>(index + 1))) return static_cast<room_id>(index + 1);
    return room_id::none;
  }

  void expect_room(room_id room) {
    const room_info& info = room_of(room);
    wait_until([&] { return room_shown(room); }, std::string("the ") + info.name);
    for (const auto& [row, expected] : room_compass_rows(room)) {
      if (page_row_trimmed(page(), row) != expected)
        fail(std::string("the compass of the ") + info.name + " (exits \"" + info.exit_text + "\"): row " +
             std::to_string(row) + " reads \"" + page_row_trimmed(page(), row) + "\", not \"" + expected + "\"");
    }
  }

  // Waits until the text stands from its first row on.
  void expect_text(const named_text& named) {
    const screen_rows rows = named_text_rows(named);
    wait_until([&] { return rows_read(rows); }, std::string("the text \"") + named.name + "\"");
  }

  // Types the directions one at a time at the prompt, each followed by
  // Enter, and expects each time the room the exit leads to.
  void walk(const std::string& ways) {
    for (char letter : ways) {
      if (!in_entry()) wait_for_prompt();
      const room_id from = room_on_screen();
      if (from == room_id::none) fail("no room on the screen to walk from");
      const room_id to = room_beyond(from, letter);
      if (to == room_id::none) fail(std::string("the ") + room_of(from).name + " has no exit " + letter);
      type_at_prompt(std::string(1, letter));
      press_named("enter");
      expect_room(to);
    }
  }

  static bool box_shown(const std::string& caption, const std::string& text_part) {
    for (const test_platform::shown_box& box : test_platform::shown_boxes())
      if (box.caption == caption && box.text.find(text_part) != std::string::npos) return true;
    return false;
  }

  // The command entry's prompt row is on the screen. (Its clock is not
  // looked at: each pass restores the page saved before the clock was drawn
  // and draws it again.)
  static bool entry_shown() {
    for (int row = 3; row <= 25; ++row)
      if (page_row(page(), row).rfind(">", 0) == 0) return true;
    return false;
  }

  // The entry known to run is still on the screen; once it is not (the
  // countdown ended it), keys wait for the game to read them again.
  bool in_entry() {
    if (at_entry_ && !entry_shown()) at_entry_ = false;
    return at_entry_;
  }

  // Waits until a key pressed now reaches the wait it is meant for.
  void wait_for_key_wait() {
    if (in_entry()) return;
    wait_until([&] { return empty_key_reads() - empty_reads_at_sync_ >= empty_reads_before_a_key; },
               "the game to read keys (at the command prompt, put \"prompt\" before the key)");
  }

  // Waits for this turn's empty prompt. After an Enter the old screen may
  // still look like one (an empty entry, or a long one that wrapped onto the
  // next row): the new entry is known to have begun once it has read the
  // key queue empty, which it does before it draws its clock.
  void wait_for_prompt() {
    if (in_entry()) return wait_until(prompt_waiting, "the command prompt");
    wait_until([&] { return empty_key_reads() != empty_reads_at_press_ && prompt_waiting(); }, "the command prompt");
    at_entry_ = true;
  }

  void press_char(unsigned char byte) {
    handlers_.key(test_platform::typed_key(byte, true));
    handlers_.key(test_platform::typed_key(byte, false));
    empty_reads_at_press_ = empty_reads_at_sync_ = empty_key_reads();
  }

  void press_special(key_code code) {
    handlers_.key(test_platform::named_key(code, true));
    handlers_.key(test_platform::named_key(code, false));
    empty_reads_at_press_ = empty_reads_at_sync_ = empty_key_reads();
  }

  void press_named(const std::string& name) {
    static const std::map<std::string, unsigned char> characters = {
        {"enter", 13}, {"backspace", 8}, {"escape", 27}, {"tab", 9}, {"space", 32}};
    static const std::map<std::string, key_code> specials = {
        {"left", key::left},        {"up", key::up},          {"right", key::right},
        {"down", key::down},        {"pageup", key::page_up}, {"pagedown", key::page_down},
        {"home", key::home},        {"end", key::end},        {"insert", key::insert},
        {"shift", key::left_shift}, {"ctrl", key::left_ctrl}, {"alt", key::left_alt}};
    // Pause is taken by key intake itself, whatever the game is doing.
    if (name == "pause") {
      handlers_.key(test_platform::named_key(key::pause, true));
      handlers_.key(test_platform::named_key(key::pause, false));
      return;
    }
    wait_for_key_wait();
    if (name == "enter") at_entry_ = false;
    if (auto c = characters.find(name); c != characters.end()) return press_char(c->second);
    if (auto s = specials.find(name); s != specials.end()) return press_special(s->second);
    if (name.size() >= 2 && name[0] == 'f') {
      const int number = std::atoi(name.c_str() + 1);
      if (number >= 1 && number <= 12) return press_special(key::function_key(number));
    }
    fail("unknown key " + name);
  }

  // A key pressed and kept down; its release never comes to the window.
  void hold(const std::string& name) {
    static const std::map<std::string, key_code> modifiers = {
        {"shift", key::left_shift}, {"ctrl", key::left_ctrl}, {"alt", key::left_alt}};
    if (auto m = modifiers.find(name); m != modifiers.end()) {
      handlers_.key(test_platform::named_key(m->second, true));
      return;
    }
    handlers_.key(test_platform::typed_key(static_cast<unsigned char>(name[0]), true));
    empty_reads_at_press_ = empty_reads_at_sync_ = empty_key_reads();
  }

  // Typed at the prompt: waits until the editor has taken every key, so
  // that a following Enter ends this entry and no other.
  void type_at_prompt(const std::string& text) {
    if (!in_entry()) wait_for_prompt();
    for (char c : text) press_char(static_cast<unsigned char>(c));
    const std::string echo = echo_of(text);
    wait_until([&] { return row_reads(echo); }, "the typed text \"" + echo + "\"");
  }

  void run(const play_step& step) {
    switch (step.kind) {
      case step_kind::clock_freeze:
        clock_mode_ = clock_mode::freeze;
        return;
      case step_kind::clock_follow:
        clock_mode_ = clock_mode::follow;
        reanchor();
        return;
      case step_kind::clock_step:
        clock_mode_ = clock_mode::step;
        clock_step_ms_ = step.number;
        return;
      case step_kind::advance:
        test_platform::advance_clock_ms(step.number);
        if (clock_mode_ == clock_mode::follow) clock_at_anchor_ms_ += step.number;
        return;
      case step_kind::pass: {
        const std::string clock_before = page_row(page(), 2);
        test_platform::advance_clock_ms(step.number);
        if (clock_mode_ == clock_mode::follow) clock_at_anchor_ms_ += step.number;
        // A new clock drawn, or the entry ended (by the key this pass took):
        // the pass is over.
        return wait_until(
            [&] {
              const std::string clock_row = page_row(page(), 2);
              return clock_row != clock_before && (clock_drawn(clock_row) || !entry_shown());
            },
            "a pass of the line editor");
      }
      case step_kind::sleep:
        return wait_real(std::chrono::milliseconds(step.number));
      case step_kind::type:
        return type_at_prompt(step.text);
      case step_kind::type_now:
        for (char c : step.text) press_char(static_cast<unsigned char>(c));
        return;
      case step_kind::key:
        return press_named(step.text);
      case step_kind::hold:
        return hold(step.text);
      case step_kind::focus_lost:
        return handlers_.focus_lost();
      case step_kind::reads_keys:
        return wait_for_key_wait();
      case step_kind::prompt:
        return wait_for_prompt();
      case step_kind::expect_row:
        return wait_until([&] { return page_row_trimmed(page(), static_cast<int>(step.number)) == step.text; },
                          "row " + std::to_string(step.number) + " to read \"" + step.text + "\"");
      case step_kind::expect_row_contains:
        return wait_until(
            [&] { return page_row(page(), static_cast<int>(step.number)).find(step.text) != std::string::npos; },
            "row " + std::to_string(step.number) + " to contain \"" + step.text + "\"");
      case step_kind::expect_screen:
        return wait_until([&] { return screen_contains(step.text); }, "\"" + step.text + "\" on the screen");
      case step_kind::absent_screen:
        if (screen_contains(step.text)) fail("\"" + step.text + "\" is on the screen");
        return;
      case step_kind::expect_attribute:
        return wait_until(
            [&] { return attribute_at(page(), static_cast<int>(step.number), step.column) == step.attribute; },
            "the attribute of row " + std::to_string(step.number) + " column " + std::to_string(step.column));
      case step_kind::hold_row: {
        const int row = static_cast<int>(step.number);
        const auto until = steady::now() + std::chrono::milliseconds(step.hold_ms);
        do {
          if (page_row_trimmed(page(), row) != step.text)
            fail("row " + std::to_string(row) + " reads \"" + page_row_trimmed(page(), row) + "\", not \"" + step.text +
                 "\"");
          tick();
          std::this_thread::sleep_for(std::chrono::microseconds(500));
        } while (steady::now() < until);
        return;
      }
      case step_kind::answer_box:
        return test_platform::script_box_answers({static_cast<platform::box_answer>(step.number)});
      case step_kind::raise_error:
        return ::raise_error(static_cast<std::int32_t>(step.number));
      case step_kind::expect_box:
        return wait_until([&] { return box_shown(step.text, step.box_text); },
                          "a box \"" + step.text + "\" with \"" + step.box_text + "\"");
      case step_kind::expect_room:
        return expect_room(static_cast<room_id>(step.number));
      case step_kind::expect_text:
        return expect_text(*find_named_text(step.text));
      case step_kind::walk:
        return walk(step.text);
      case step_kind::figures:
        return print_store_figures(++figures_printed_);
      case step_kind::expect_exit:
        // The runtime's exit ends the process from the program thread; a
        // game that never ends fails here, with the screen, rather than at
        // the test's own time limit with nothing said.
        expected_exit_code = static_cast<int>(step.number);
        wait_real(std::chrono::duration_cast<std::chrono::milliseconds>(expect_timeout));
        fail("the program did not end (code " + std::to_string(step.number) + " expected)");
    }
  }
};

void drive(const platform::window_handlers& handlers) {
  script_player player(handlers);
  player.play();
}

void game_routine() { run_game(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s script.play [case]\n", argv[0]);
    return 2;
  }
  script_path = argv[1];
  if (!load_play_script(script_path, argc == 3 ? argv[2] : "", &script)) return 2;

  test_platform::set_clock_ms(start_clock_ms);
  if (script.has_calendar) test_platform::set_calendar(1'700'000'000, script.hour, script.minute, script.second);
  test_platform::set_exit_hook(on_process_exit);
  test_platform::set_event_loop_driver(drive);
  int runtime_argc = 1;
  return runtime_main(runtime_argc, argv, game_routine);
}
