// The window half of platform.h for a program that links both the X11
// window and the terminal: window_init picks one by the command line
// (--terminal picks the terminal, anything else the X11 window) and every
// call goes to the picked one. Before window_init the X11 window stands.
//
// When there is no X display but standard input and output are a terminal,
// the reason window_init gives says how to play in that terminal instead.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "runtime/platform/platform.h"
#include "runtime/platform/window_library.h"

namespace platform {
namespace {

std::atomic<const window_library*> picked{nullptr};

const window_library& library() {
  const window_library* chosen = picked.load(std::memory_order_acquire);
  return chosen != nullptr ? *chosen : x11_window_library();
}

bool terminal_asked_for(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--terminal") == 0) return true;
  return false;
}

}  // namespace

box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool system_modal) {
  return library().message_box(caption, text, buttons, system_modal);
}
lock_states read_lock_states() { return library().read_lock_states(); }
void scroll_lock_toggled() { library().scroll_lock_toggled(); }
bool key_is_down(held_key key) { return library().key_is_down(key); }

bool window_init(int* argc, char** argv, std::string* why_not) {
  const bool terminal = terminal_asked_for(*argc, argv);
  picked.store(terminal ? &terminal_window_library() : &x11_window_library(), std::memory_order_release);
  const bool opened = library().window_init(argc, argv, why_not);
  if (!opened && !terminal && why_not != nullptr && why_not->starts_with("no X display") && isatty(STDIN_FILENO) &&
      isatty(STDOUT_FILENO))
    *why_not += "; to play in this terminal, start it with --terminal";
  return opened;
}

window_features window_create(int width, int height, const char* title, const window_handlers& handlers) {
  return library().window_create(width, height, title, handlers);
}
void window_set_icon(std::span<const icon_image> images) { library().window_set_icon(images); }
void window_run_event_loop() {
  library().window_run_event_loop();
  std::abort();  // neither library's loop returns
}
void window_set_timer(int delay_ms, void (*callback)(int value), int value) {
  library().window_set_timer(delay_ms, callback, value);
}
void window_request_redraw() { library().window_request_redraw(); }
void window_wake_to_draw() { library().window_wake_to_draw(); }
void window_swap_buffers() { library().window_swap_buffers(); }
void window_resize(int width, int height) { library().window_resize(width, height); }
void window_enter_full_screen() { library().window_enter_full_screen(); }
bool window_take_expose() { return library().window_take_expose(); }

}  // namespace platform
