// Where a window library defines the window half of platform.h (exit_process
// aside: Message boxes, Keyboard state, Window).
//
// A program that links one window library has it define those functions in
// namespace platform itself. The Linux game links two, the X11 window and the
// terminal, and picks one at start-up (runtime/platform/window_choice/): each
// of them then defines the functions in a namespace of its own, which the
// build names in TESSALINE_WINDOW_NAMESPACE, and hands the chooser a table
// of them (window_library below).
#pragma once

#include <span>
#include <string>

#include "runtime/platform/platform.h"

#ifndef TESSALINE_WINDOW_NAMESPACE
#define TESSALINE_WINDOW_NAMESPACE platform
#endif

namespace platform {

// The window half of platform.h as one window library implements it.
struct window_library {
  box_answer (*message_box)(const char* caption, const char* text, box_buttons buttons, bool system_modal);
  lock_states (*read_lock_states)();
  void (*scroll_lock_toggled)();
  bool (*key_is_down)(held_key key);
  bool (*window_init)(int* argc, char** argv, std::string* why_not);
  window_features (*window_create)(int width, int height, const char* title, const window_handlers& handlers);
  void (*window_set_icon)(std::span<const icon_image> images);
  void (*window_run_event_loop)();
  void (*window_set_timer)(int delay_ms, void (*callback)(int value), int value);
  void (*window_request_redraw)();
  void (*window_wake_to_draw)();
  void (*window_swap_buffers)();
  void (*window_resize)(int width, int height);
  void (*window_enter_full_screen)();
  bool (*window_take_expose)();
};

// The libraries a chooser may pick from (each defined by its own folder).
const window_library& x11_window_library();
const window_library& terminal_window_library();

}  // namespace platform

// The window half in the namespace the library being compiled defines it in
// (in namespace platform these repeat platform.h's declarations).
namespace TESSALINE_WINDOW_NAMESPACE {  // NOLINT(modernize-concat-nested-namespaces): one name, from the build
box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool system_modal);
lock_states read_lock_states();
void scroll_lock_toggled();
bool key_is_down(held_key key);
bool window_init(int* argc, char** argv, std::string* why_not);
window_features window_create(int width, int height, const char* title, const window_handlers& handlers);
void window_set_icon(std::span<const icon_image> images);
[[noreturn]] void window_run_event_loop();
void window_set_timer(int delay_ms, void (*callback)(int value), int value);
void window_request_redraw();
void window_wake_to_draw();
void window_swap_buffers();
void window_resize(int width, int height);
void window_enter_full_screen();
bool window_take_expose();
}  // namespace TESSALINE_WINDOW_NAMESPACE

namespace platform {

// The table of the library being compiled. Internal to each source that
// uses it: its body differs with TESSALINE_WINDOW_NAMESPACE, so one shared
// (inline) definition would hand every library the same table.
[[maybe_unused]] static window_library this_window_library() {
  namespace w = TESSALINE_WINDOW_NAMESPACE;
  return {&w::message_box,         &w::read_lock_states,
          &w::scroll_lock_toggled, &w::key_is_down,
          &w::window_init,         &w::window_create,
          &w::window_set_icon,     &w::window_run_event_loop,
          &w::window_set_timer,    &w::window_request_redraw,
          &w::window_wake_to_draw, &w::window_swap_buffers,
          &w::window_resize,       &w::window_enter_full_screen,
          &w::window_take_expose};
}

}  // namespace platform
