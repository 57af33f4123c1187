// Holding the window thread before the process ends.
//
// exit_process on another thread asks the window thread to stop between two
// passes of its event loop and waits (half a second, longer while a slow
// display still answers) until it has, so
// that exit's clean-up of the window library and the GL driver does not run
// under a thread that is still using them.
#pragma once

namespace window_common {

// The window thread, as it starts connecting to the window system: from
// then on an exit from another thread waits (up to 5 s) for the loop.
void window_thread_starting();
// The window thread: marks the loop as running (once, before the first pass).
void window_loop_started();
// The window thread, between passes: parks the thread for good when a stop
// was asked for.
void window_loop_check_stop();
// Any thread: does nothing on the window thread itself or before the
// window thread started; otherwise waits for its loop, asks for the stop
// and waits for it.
void stop_window_thread();
// Where the window system can tell whether the display still answers (a
// request answered within its limit): past the usual time, an exit keeps
// waiting for the window thread while it does, up to a minute in all. On a
// slow display (ssh -X) the set-up or a pass of the loop can take longer
// than the usual time without anything being wrong.
void set_display_answer_check(bool (*display_answers)());

}  // namespace window_common
