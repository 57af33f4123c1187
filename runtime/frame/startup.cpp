// runtime_main: the process start-up, in the order the runtime relies on.
//
// Of the facilities the game never reaches, the runtime keeps those whose
// set-up, checks and errors it defines, and leaves out the rest:
//   - Kept: the subroutine return stack (return_stack.h), made here with
//     room for 16,384 entries, doubled when full, error 256 when it cannot
//     grow. The game's routines are functions, so nothing pushes onto it.
//   - Kept: exit_handled_by_program (control.h), which the display loop,
//     the break keys and end_program read or clear. Nothing sets it, so the
//     close button and Ctrl+Break always end the program at once.
//   - Left out: the timer-event table, whose only entry was never switched
//     on, and the thread that scanned it every millisecond. statement_check
//     has no timer event to dispatch; the exit sequence waits for the
//     program thread alone.
//   - Left out: a hardware image's framebuffer names and its pixel copy for
//     a deferred upload (hardware_images.h). Nothing attached a framebuffer
//     or deferred an upload, and nothing read either.
#include "runtime/frame/startup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/errors.h"
#include "runtime/base/low_memory.h"
#include "runtime/base/program_wake.h"
#include "runtime/base/return_stack.h"
#include "runtime/base/static_arena.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/display/display.h"
#include "runtime/frame/threads.h"
#include "runtime/input/clock.h"
#include "runtime/input/key_intake.h"
#include "runtime/platform/platform.h"

namespace {

std::string the_command_line;

constexpr int window_width_px = 640;
constexpr int window_height_px = 400;

void on_close_button() {
  exit_request.fetch_or(exit_request_close_button);
  wake_display_thread();
  wake_program_thread();
}

// Hidden, the display thread rests; shown, it wakes to build the newest
// picture at once.
void on_visibility_changed(bool visible) {
  window_hidden.store(!visible);
  wake_display_thread();
}

}  // namespace

const std::string& command_line() { return the_command_line; }

int runtime_main(int argc, char** argv, program_routine program, std::span<const platform::icon_image> window_icons) {
  // Opens the timing trace, when one is asked for, before anything is timed.
  platform::trace_moment("runtime_start", 0);
  // Static tables: string stores, return stack (the key tables are constant data).
  init_string_stores();
  if (return_stack_capacity == 0) grow_return_stack();
  init_display_frames();
  init_static_arena();
  std::memset(low_memory, 0, sizeof low_memory);

  const std::string folder = folder_of(platform::executable_path());
  if (!folder.empty()) platform::change_directory(folder);

  the_command_line = join_arguments(argc, argv);
  strip_chain_handover(&the_command_line);

  // The display is checked before the clock is anchored (a wait of up to a
  // second for the next calendar second) and before any worker starts, so
  // that a machine without it ends at once with code 1 and no thread
  // half-way through work.
  if (std::string why_not; !platform::window_init(&argc, argv, &why_not)) {
    std::fprintf(stderr, "tessaline: cannot open the window: %s\n", why_not.c_str());
    return 1;
  }

  start_clock();
  capture_start_keys();
  reset_key_string_queue();
  load_palettes_and_glyphs();
  open_text_screen();

  start_worker_threads(program);

  platform::window_handlers handlers;
  handlers.display = draw_window;
  handlers.reshape = window_resized;
  handlers.key = take_key_event;
  handlers.close_button = on_close_button;
  handlers.focus_lost = take_focus_lost;
  handlers.visibility_changed = on_visibility_changed;
  const platform::window_features features =
      platform::window_create(window_width_px, window_height_px, "Untitled", handlers);
  use_window_features(features);
  if (!window_icons.empty()) platform::window_set_icon(window_icons);
  window_exists.store(true);

  // A window of cells draws without OpenGL.
  std::string gl_error;
  if (features.show_cells == nullptr && !platform::window_load_gl_extensions(&gl_error)) show_alert(gl_error.c_str());

  // The window draws when woken for something to show (a frame, an expose,
  // a reshape, a full-screen step), and once as its loop starts.
  platform::window_run_event_loop();
}
