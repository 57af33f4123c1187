// The terminal as the game's window: the window half of platform.h over a
// terminal of cells (standard input and output), for `tessaline --terminal`.
//
// The window thread runs the loop: it waits in poll for the terminal's
// input, a wake-up (a frame to draw, a box, a signal) and, while bytes are
// pending, for room to write them. Each pass hands the key events decoded
// from the input to the runtime, draws when asked (the runtime's display
// handler hands the newest frame over as cells, show_cells) and writes what
// changed. While output is pending no new screen is composed: the frames
// that come meanwhile only replace the page the next compose starts from,
// so a terminal that cannot keep up gets the newest page and never a queue,
// and no other thread ever waits for the terminal.
//
// Message boxes are drawn over the page by the loop; the thread that asked
// waits for the answer (Enter or Y answers Yes or OK, Escape or N answers
// No, and OK for an OK box). The keys still reach the runtime, which
// ignores presses while a box is open.
//
// A terminal smaller than the page shows a request to enlarge it instead,
// and the game is held meanwhile as by the Pause key (hold_while_too_small).
//
// A terminal has no lock lights to read and no key states to ask for: the
// lock states read as off and no key is down at start-up.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/platform/platform.h"
#include "runtime/platform/terminal/terminal_keys.h"
#include "runtime/platform/terminal/terminal_screen.h"
#include "runtime/platform/terminal/terminal_tty.h"
#include "runtime/platform/window_common/box_without_display.h"
#include "runtime/platform/window_common/window_thread_stop.h"
#include "runtime/platform/window_library.h"

namespace {

using platform::box_answer;
using platform::key_event;

// How long the rest of an escape sequence may take to arrive before a lone
// 27 counts as the Escape key (over a slow connection sequences can come
// in pieces).
constexpr int escape_wait_ms = 50;

platform::window_handlers handlers;
std::unique_ptr<terminal::screen> the_screen;
std::atomic<bool> draw_wanted{true};
std::atomic<std::thread::id> window_thread{};
terminal::key_decoder decoder;  // window thread

struct timer {
  std::int64_t due_ms = 0;
  void (*callback)(int) = nullptr;
  int value = 0;
};
std::vector<timer> timers;  // window thread

// The open box, one at a time; the loop draws it and answers it.
struct box_state {
  std::mutex mutex;
  std::condition_variable answered;
  std::mutex turn;  // held by the thread whose box is open
  bool open = false;
  bool changed = false;
  terminal::box_view view;
  bool has_answer = false;
  box_answer answer = box_answer::ok;
};
box_state& box = *new box_state;  // never destroyed: boxes may be open at exit

void on_show_cells(const platform::page_cells& page) { the_screen->show(page); }

void run_due_timers() {
  const std::int64_t now = platform::clock_ms();
  for (std::size_t i = 0; i < timers.size();) {
    if (timers[i].due_ms > now) {
      ++i;
      continue;
    }
    const timer due = timers[i];
    timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
    due.callback(due.value);
  }
}

int until_next_timer_ms() {
  if (timers.empty()) return 1000;
  const std::int64_t now = platform::clock_ms();
  std::int64_t next = timers.front().due_ms;
  for (const timer& t : timers) next = std::min(next, t.due_ms);
  return static_cast<int>(std::clamp<std::int64_t>(next - now + 1, 1, 1000));
}

// The box's part of a key event: Enter or Y, Escape or N answer it.
void answer_box_by(const key_event& event) {
  if (!event.down) return;
  std::lock_guard lock(box.mutex);
  if (!box.open || box.has_answer) return;
  const bool yes_no = box.view.buttons == platform::box_buttons::yes_no;
  const int character = event.character >= 'a' && event.character <= 'z' ? event.character - 32 : event.character;
  bool answered = true;
  if (event.key == key::enter || (event.key == 0 && character == 'Y')) {
    box.answer = yes_no ? box_answer::yes : box_answer::ok;
  } else if (event.key == key::escape || (event.key == 0 && character == 'N')) {
    box.answer = yes_no ? box_answer::no : box_answer::ok;
  } else {
    answered = false;
  }
  if (!answered) return;
  box.has_answer = true;
  box.open = false;
  box.changed = true;
  box.answered.notify_all();
}

void take_box_changes() {
  std::lock_guard lock(box.mutex);
  if (!box.changed) return;
  box.changed = false;
  the_screen->set_box(box.open ? &box.view : nullptr);
}

// A terminal too small for the page holds the game as the Pause key does,
// for as long as it stays too small; the press of a Shift key, which types
// nothing, lets it go on once the page fits again.
bool held_for_size = false;

void hold_while_too_small() {
  const bool fits = the_screen->page_fits();
  if (!fits && !held_for_size) {
    handlers.key({key::pause, true, 0, platform::no_character});
    handlers.key({key::pause, false, 0, platform::no_character});
    held_for_size = true;
  } else if (fits && held_for_size) {
    handlers.key({key::left_shift, true, platform::modifier_shift, platform::no_character});
    handlers.key({key::left_shift, false, 0, platform::no_character});
    held_for_size = false;
  }
}

// The events in order, with the terminal's reports of a lost focus between
// them where they came.
void deliver(std::vector<key_event>& events) {
  const std::vector<std::size_t> focus_losses = decoder.take_focus_losses();
  auto loss = focus_losses.begin();
  for (std::size_t index = 0; index < events.size(); ++index) {
    for (; loss != focus_losses.end() && *loss <= index; ++loss) handlers.focus_lost();
    const key_event& event = events[index];
    // A terminal too small to show the page shows the request to enlarge
    // it: keys typed at it are not the game's.
    if (event.down && !the_screen->page_fits()) continue;
    handlers.key(event);
    answer_box_by(event);
  }
  for (; loss != focus_losses.end(); ++loss) handlers.focus_lost();
  events.clear();
}

void read_input(std::vector<key_event>* events, std::int64_t* last_input_ms) {
  char bytes[4096];
  for (;;) {
    const ssize_t n = read(terminal::input_fd(), bytes, sizeof bytes);
    if (n > 0) {
      *last_input_ms = platform::clock_ms();
      decoder.feed(bytes, static_cast<std::size_t>(n), events);
      // A short read took all there was; poll says when more comes.
      if (n < static_cast<ssize_t>(sizeof bytes)) return;
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) terminal::asked_to_close.store(true);  // the terminal is gone
    return;
  }
}

}  // namespace

namespace TESSALINE_WINDOW_NAMESPACE {  // NOLINT(modernize-concat-nested-namespaces): one name, from the build

box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool) {
  if (!caption) caption = "";
  if (!text) text = "";
  // Before the terminal is taken over, after it is given back, or asked by
  // the loop's own thread (which answers boxes): standard error.
  if (!terminal::taken_over() || std::this_thread::get_id() == window_thread.load())
    return window_common::answer_without_display(caption, text, buttons);
  std::lock_guard turn(box.turn);
  std::unique_lock lock(box.mutex);
  box.view = {caption, text, buttons};
  box.open = true;
  box.has_answer = false;
  box.changed = true;
  terminal::wake_loop();
  box.answered.wait(lock, [] { return box.has_answer; });
  return box.answer;
}

lock_states read_lock_states() { return {}; }
void scroll_lock_toggled() {}  // a terminal reports no lock states
bool key_is_down(held_key) { return false; }

bool window_init(int*, char**, std::string* why_not) {
  if (!terminal::open_terminal(why_not)) return false;
  window_common::window_thread_starting();
  return true;
}

window_features window_create(int, int, const char*, const window_handlers& given) {
  handlers = given;
  window_thread.store(std::this_thread::get_id());
  const char* colorterm = std::getenv("COLORTERM");
  the_screen = std::make_unique<terminal::screen>(terminal::colour_depth_of(colorterm, terminal::terminfo_colours()));
  terminal::take_over();
  int columns = 80, rows = 25;
  terminal::terminal_size(&columns, &rows);
  the_screen->set_terminal_size(columns, rows);
  window_features features;
  features.show_cells = on_show_cells;
  return features;
}

void window_set_icon(std::span<const icon_image>) {}

void window_run_event_loop() {
  window_common::window_loop_started();
  std::vector<key_event> events;
  std::int64_t last_input_ms = 0;
  std::string out;
  for (;;) {
    window_common::window_loop_check_stop();
    if (terminal::asked_to_close.exchange(false)) handlers.close_button();
    if (terminal::resized.exchange(false)) {
      int columns = 80, rows = 25;
      terminal::terminal_size(&columns, &rows);
      the_screen->set_terminal_size(columns, rows);
      the_screen->invalidate();
    }
    hold_while_too_small();
    run_due_timers();
    if (draw_wanted.exchange(false)) handlers.display();
    take_box_changes();
    if (!terminal::output_pending()) {
      out.clear();
      the_screen->compose(&out);
      if (!out.empty()) terminal::write_out(out);
    }
    const bool pending = terminal::flush_out();

    int wait_ms = until_next_timer_ms();
    if (decoder.waiting())
      wait_ms = std::clamp<int>(static_cast<int>(last_input_ms + escape_wait_ms - platform::clock_ms()), 0, wait_ms);
    pollfd waits[3] = {{terminal::input_fd(), POLLIN, 0},
                       {terminal::wake_fd(), POLLIN, 0},
                       {terminal::output_fd(), static_cast<short>(pending ? POLLOUT : 0), 0}};
    poll(waits, pending ? 3 : 2, wait_ms);
    if ((waits[1].revents & POLLIN) != 0) {
      // One read empties the pipe: wakes that come while one is pending
      // are merged (window_wake_to_draw), so it never holds more than a
      // few bytes, and a read that fills the buffer is followed by another.
      char drain[64];
      while (read(terminal::wake_fd(), drain, sizeof drain) == static_cast<ssize_t>(sizeof drain)) {
      }
    }
    if ((waits[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) read_input(&events, &last_input_ms);
    if (decoder.waiting() && platform::clock_ms() - last_input_ms >= escape_wait_ms) decoder.time_out(&events);
    deliver(events);
  }
}

void window_set_timer(int delay_ms, void (*callback)(int value), int value) {
  timers.push_back({platform::clock_ms() + std::max(delay_ms, 0), callback, value});
}

void window_request_redraw() { window_wake_to_draw(); }

void window_wake_to_draw() {
  if (draw_wanted.exchange(true)) return;
  terminal::wake_loop();
}

void window_swap_buffers() {}
void window_resize(int, int) {}
void window_enter_full_screen() {}
bool window_take_expose() { return false; }

}  // namespace TESSALINE_WINDOW_NAMESPACE

namespace platform {

const window_library& terminal_window_library() {
  static const window_library table = this_window_library();
  return table;
}

}  // namespace platform
