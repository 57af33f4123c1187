// A program on the real platform alone (no runtime) for the platform's
// window test. It reports on standard output, one line each:
//   "ready <window-exists>"         the event loop runs
//   "gl <loaded> rows <offered> <error>"  GL extensions, present_rows
//   "K <key> <down> <modifiers> <character>"   a key event (modifiers "*"
//                                  for the events of Shift, Ctrl and Alt)
//   "X"                             close_button
//   "F"                             focus_lost
//   "R <width> <height>"            reshape
//   "A <yes|no|ok>"                 a message box was answered
//   "L <caps> <num> <scroll>"       read_lock_states
//   "D <shift_l> <shift_r> <ctrl_l> <ctrl_r> <alt_l> <alt_r> <scroll>"  key_is_down
// and takes commands on standard input, one a line:
//   box yes_no | box ok     shows a box from the command thread
//   resize W H | fullscreen on the window thread
//   locks | down            reports the keyboard state
//   exit N                  exit_process(N) from the command thread
// Modes:
//   platform_window_program window     the window and the commands
//   platform_window_program nodisplay  window_init's answer and a Yes/No box
//                                      (run without DISPLAY)
//   platform_window_program clock      clock and sleep figures, x87 precision
//   platform_window_program fault      an integer division by zero on a
//                                      worker thread reaches the handler
#include <GL/gl.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

#include "runtime/frame/startup.h"
#include "runtime/platform/platform.h"

namespace {

std::mutex out_mutex;
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
  std::lock_guard lock(out_mutex);
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::printf("\n");
  std::fflush(stdout);
}

void on_display() {
  glClearColor(0.0f, 0.2f, 0.4f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  platform::window_swap_buffers();
}
void on_reshape(int w, int h) { say("R %d %d", w, h); }
// The modifiers of a modifier key's own event differ between machines and
// are no part of the contract: shown as "*".
void on_key(const platform::key_event& e) {
  const bool modifier_key = e.key >= key::right_shift && e.key <= key::left_alt;
  const std::string modifiers = modifier_key ? "*" : std::to_string(e.modifiers);
  say("K %d %d %s %d", e.key, e.down ? 1 : 0, modifiers.c_str(), e.character);
  // The runtime's keyboard rules say when Scroll Lock toggles its light; here
  // a press without Ctrl does (the test sends no repeats).
  if (e.key == key::scroll_lock && e.down && (e.modifiers & platform::modifier_ctrl) == 0)
    platform::scroll_lock_toggled();
}
void on_close() { say("X"); }
void on_focus_lost() { say("F"); }

// Window-thread requests from the command thread.
std::atomic<int> resize_w{0}, resize_h{0};
std::atomic<bool> full_screen{false};

void poll_requests(int) {
  if (int w = resize_w.exchange(0)) platform::window_resize(w, resize_h.load());
  if (full_screen.exchange(false)) platform::window_enter_full_screen();
  platform::window_set_timer(20, poll_requests, 0);
}

void first_tick(int value) { say("ready %d", value); }

void commands() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "box") {
      std::string kind;
      words >> kind;
      const auto buttons = kind == "ok" ? platform::box_buttons::ok : platform::box_buttons::yes_no;
      const auto answer = platform::message_box(
          "Platform Box", "First line of the box\nSecond line, a little longer\nContinue?", buttons, true);
      say("A %s", answer == platform::box_answer::yes ? "yes" : answer == platform::box_answer::no ? "no" : "ok");
    } else if (verb == "resize") {
      int w = 0, h = 0;
      words >> w >> h;
      resize_h = h;
      resize_w = w;
    } else if (verb == "fullscreen") {
      full_screen = true;
    } else if (verb == "locks") {
      const auto l = platform::read_lock_states();
      say("L %d %d %d", l.caps_lock_on, l.num_lock_on, l.scroll_lock_on);
    } else if (verb == "down") {
      using platform::held_key;
      say("D %d %d %d %d %d %d %d", platform::key_is_down(held_key::left_shift),
          platform::key_is_down(held_key::right_shift), platform::key_is_down(held_key::left_ctrl),
          platform::key_is_down(held_key::right_ctrl), platform::key_is_down(held_key::left_alt),
          platform::key_is_down(held_key::right_alt), platform::key_is_down(held_key::scroll_lock));
    } else if (verb == "exit") {
      int code = 0;
      words >> code;
      platform::exit_process(code);
    }
  }
}

int run_window(int argc, char** argv) {
  if (std::string why_not; !platform::window_init(&argc, argv, &why_not)) {
    say("no display: %s", why_not.c_str());
    return 1;
  }
  platform::window_handlers handlers;
  handlers.display = on_display;
  handlers.reshape = on_reshape;
  handlers.key = on_key;
  handlers.close_button = on_close;
  handlers.focus_lost = on_focus_lost;
  const platform::window_features features = platform::window_create(640, 400, window_title, handlers);
  // Two small icons with an empty entry between them, which is skipped.
  static const std::uint32_t wide_icon[] = {0xFF0000FF, 0x00FFFFFF};
  static const std::uint32_t dot_icon[] = {0x80000000};
  const platform::icon_image icons[] = {{2, 1, wide_icon}, {4, 4, nullptr}, {1, 1, dot_icon}};
  platform::window_set_icon(icons);
  std::string error;
  const bool loaded = platform::window_load_gl_extensions(&error);
  say("gl %d rows %d %s", loaded, features.present_rows != nullptr, error.c_str());
  platform::window_set_timer(8, first_tick, 1);
  platform::window_set_timer(10, poll_requests, 0);
  platform::start_thread(commands);
  platform::window_run_event_loop();
}

int run_nodisplay(int argc, char** argv) {
  std::string why_not;
  const bool possible = platform::window_init(&argc, argv, &why_not);
  say("init %d %s", possible ? 1 : 0, why_not.c_str());
  const auto answer =
      platform::message_box("Unhandled Error #9", "Line: 57 (in main module)\nSubscript out of range\nContinue?",
                            platform::box_buttons::yes_no, true);
  say("A %s", answer == platform::box_answer::no ? "no" : "other");
  const auto ok = platform::message_box("Critical Error", "Division by zero", platform::box_buttons::ok, true);
  say("A %s", ok == platform::box_answer::ok ? "ok" : "other");
  const auto l = platform::read_lock_states();
  say("L %d %d %d", l.caps_lock_on, l.num_lock_on, l.scroll_lock_on);
  say("D %d", platform::key_is_down(platform::held_key::left_shift));
  return 0;
}

int run_clock() {
  const std::int64_t start = platform::clock_ms();
  // sleep_ms(n) lasts at least n ms.
  int short_sleeps = 0;
  for (int n : {1, 5, 16, 33}) {
    const std::int64_t before = platform::clock_ms();
    platform::sleep_ms(n);
    if (platform::clock_ms() - before < n) ++short_sleeps;
  }
  // sleep_ms(0) rests briefly: 1000 of them take between 0.2 and 2 s.
  const std::int64_t before = platform::clock_ms();
  for (int i = 0; i < 1000; ++i) platform::sleep_ms(0);
  const std::int64_t zero_total = platform::clock_ms() - before;
  const std::int64_t calendar = platform::calendar_ms() / 1000;
  int h = -1, m = -1, s = -1;
  const bool local = platform::local_time_of_day(calendar, &h, &m, &s);
  // x87 precision control (bits 8-9 of the control word): 3 = 64-bit mantissa.
  int precision = 3;
#if defined(__x86_64__) || defined(__i386__)
  unsigned short control = 0x027f;  // start from 53-bit precision
  __asm__ volatile("fldcw %0" : : "m"(control));
  platform::set_extended_precision();
  __asm__ volatile("fnstcw %0" : "=m"(control));
  precision = control >> 8 & 3;
#endif
  say("clock start %lld short %d zero1000 %lld calendar %d local %d precision %d %02d:%02d:%02d",
      static_cast<long long>(start), short_sleeps, static_cast<long long>(zero_total), calendar > 1'600'000'000 ? 1 : 0,
      local ? 1 : 0, precision, h, m, s);
  return 0;
}

volatile int divisor = 0;
void on_fault() {
  say("fault");
  platform::exit_process(0);
}
// The fault itself is what is tested: UndefinedBehaviorSanitizer must let
// the processor raise it.
__attribute__((no_sanitize_undefined)) void divide_by_zero() {
  say("quotient %d", 7 / divisor);
  platform::exit_process(5);
}

int run_fault() {
  platform::install_arithmetic_fault_handler(on_fault);
  platform::start_thread(divide_by_zero);
  platform::sleep_ms(5000);
  return 6;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "window";
  if (std::strcmp(mode, "nodisplay") == 0) return run_nodisplay(argc, argv);
  if (std::strcmp(mode, "clock") == 0) return run_clock();
  if (std::strcmp(mode, "fault") == 0) return run_fault();
  return run_window(argc, argv);
}
