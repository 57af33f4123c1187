// The worker threads: the program thread's prologue, the display thread's
// loop and the exit sequence it runs.
//
// The threads meet only through the control values of control.h. The
// display thread owns the orderly end: it leaves its loop when the program
// has ended or the close button was pressed, sets stop_requested, waits until
// the program thread has parked, and ends the process with exit_code.
//
// There is no timer-event thread: it would scan a table of timer events
// whose only entry this game never switches on (see startup.cpp for what
// the runtime leaves out and what it keeps of the facilities the game never
// reaches).
//
// The display thread rests between its passes until something wakes it (a
// page change, a frame asked for, the end of the program, the close button;
// display_wake.h) or it has to look at the lock keys; it builds a frame only
// when there is something new to show (automatic_display.cpp).
#include "runtime/frame/threads.h"

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/errors.h"
#include "runtime/base/program_thread.h"
#include "runtime/base/program_wake.h"
#include "runtime/base/scope_records.h"
#include "runtime/display/display.h"
#include "runtime/frame/startup.h"
#include "runtime/input/clock.h"
#include "runtime/input/key_intake.h"
#include "runtime/platform/platform.h"

namespace {

// How long the exit sequence waits for a program thread that neither parks
// nor sits in the error dialog (a statement that never ends): the process
// must end all the same.
constexpr int exit_wait_limit_ms = 5000;
// How often the display thread looks at the lock keys (and brings the tick
// count in low memory up to date) while nothing else wakes it. A lock key
// pressed in the game's window is entered within this time.
constexpr int lock_key_poll_ms = 100;
// While the window is hidden the display thread builds nothing and looks at
// no keys (none reach a hidden window); it passes this often only to keep
// the tick count in low memory running. Shown again, it is woken at once.
constexpr int hidden_rest_ms = 1000;
// How often the exit sequence looks whether the program thread has parked:
// one redraw period, so the process ends within a frame of it.
constexpr int exit_poll_ms = 16;

program_routine the_program = nullptr;

void program_thread_main() {
  mark_program_thread();
  platform::set_extended_precision();
  platform::install_arithmetic_fault_handler(on_arithmetic_fault);
  scope_record* main_scope = acquire_scope_record();
  if (main_scope != nullptr) main_scope->kind = scope_kind::routine;
  the_program();
  // A program routine that returns ends like one that calls end_program.
  program_ended.store(1);
  wake_display_thread();
  park_program_thread();
}

[[noreturn]] void run_exit_sequence() {
  stop_requested.store(1);
  event_pending.store(1);
  wake_program_thread();
  int waited_ms = 0;
  while ((stopped_threads.load() & stopped_program_thread_parked) == 0) {
    platform::sleep_ms(exit_poll_ms);
    const program_box box = program_thread_box.load();
    // A program thread in an Alert or a fatal box would only come back to
    // park: end the process now, which takes the box away with it.
    if (box == program_box::ending_box) break;
    if (box != program_box::error_dialog) waited_ms += exit_poll_ms;
    if (waited_ms >= exit_wait_limit_ms) break;
  }
  // Files and devices would be closed here; this runtime opens none.
  platform::exit_process(exit_code.load());
}

void display_thread_main() {
  std::int64_t next_lock_poll_ms = 0;
  for (;;) {
    // Taken before anything is looked at: whatever happens after the look
    // ends the rest below at once.
    const std::uint32_t mark = display_wake_mark();
    if (exit_request.load() != 0 && exit_handled_by_program.load() == 0) break;
    if (program_ended.load() != 0) break;
    update_tick_count();
    refresh_display_tick();
    const std::int64_t now_ms = clock_ms();
    if (window_hidden.load()) {
      // Frames the program asks for (display_now, a page-structure change)
      // are still served, so that it never waits on a hidden window.
      const automatic_display_rest rest = run_automatic_display(now_ms, hidden_rest_ms);
      rest_display_until_woken(mark, rest.longest_ms);
      continue;
    }
    if (now_ms >= next_lock_poll_ms) {
      sync_lock_keys();
      next_lock_poll_ms = now_ms + lock_key_poll_ms;
    }
    const auto until_lock_poll_ms = static_cast<int>(next_lock_poll_ms - now_ms);
    const automatic_display_rest rest = run_automatic_display(now_ms, until_lock_poll_ms);
    if (rest.until_page_change) {
      rest_display_until_page_change(mark, rest.page_changes_seen, rest.longest_ms);
    } else {
      rest_display_until_woken(mark, rest.longest_ms);
    }
  }
  run_exit_sequence();
}

}  // namespace

void start_worker_threads(program_routine program) {
  the_program = program;
  platform::start_thread(program_thread_main);
  display_thread_started.store(true);
  platform::start_thread(display_thread_main);
}
