// The contract suite on the terminal window library with POSIX: the
// terminal's window half stands alone as platform.h's (the game's chooser,
// which would pick it by --terminal, is left out), and "no display" is no
// terminal: standard input reads from /dev/null.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "contract_machine.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/window_library.h"

namespace {

// Volatile makes the compiler read the divisor at run time and store the result, so the division
// is neither worked out in advance nor dropped.
volatile int zero = 0;
volatile int quotient = 0;

// With the sanitizer's check in place, the division would be reported by the sanitizer before the
// processor could raise its fault.
__attribute__((no_sanitize_undefined)) void divide_by_zero() { quotient = 7 / zero; }

const platform::window_library& terminal() { return platform::terminal_window_library(); }

}  // namespace

namespace platform {

// These definitions are the platform functions the suite links against; each passes its arguments
// on to the terminal library unchanged.
box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool system_modal) {
  return terminal().message_box(caption, text, buttons, system_modal);
}
lock_states read_lock_states() { return terminal().read_lock_states(); }
void scroll_lock_toggled() { terminal().scroll_lock_toggled(); }
bool key_is_down(held_key key) { return terminal().key_is_down(key); }
bool window_init(int* argc, char** argv, std::string* why_not) { return terminal().window_init(argc, argv, why_not); }
window_features window_create(int width, int height, const char* title, const window_handlers& handlers) {
  return terminal().window_create(width, height, title, handlers);
}
void window_set_icon(std::span<const icon_image> images) { terminal().window_set_icon(images); }
void window_run_event_loop() {
  terminal().window_run_event_loop();
  // Callers count on the event loop never returning, so a return from the library ends the process
  // here instead of running on.
  std::abort();
}
void window_set_timer(int delay_ms, void (*callback)(int value), int value) {
  terminal().window_set_timer(delay_ms, callback, value);
}
void window_request_redraw() { terminal().window_request_redraw(); }
void window_wake_to_draw() { terminal().window_wake_to_draw(); }
void window_swap_buffers() { terminal().window_swap_buffers(); }
void window_resize(int width, int height) { terminal().window_resize(width, height); }
void window_enter_full_screen() { terminal().window_enter_full_screen(); }
bool window_take_expose() { return terminal().window_take_expose(); }

}  // namespace platform

// The reasons for skipping are left null, so no item is skipped on the terminal.
const contract_machine machine_under_test = {
    .set_up =
        [] {
          const int nothing = open("/dev/null", O_RDONLY);
          // If the open fails, standard input stays as it was. Otherwise the duplicate takes its
          // place and the spare descriptor is closed, as this runs before each test and would
          // leave one more open every time.
          if (nothing >= 0) {
            dup2(nothing, STDIN_FILENO);
            close(nothing);
          }
        },
    .let_time_pass_ms = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
    .divide_by_zero = divide_by_zero,
};
