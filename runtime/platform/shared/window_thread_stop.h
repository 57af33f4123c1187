// Holding the window thread before the process ends.
//
// exit_process on another thread asks the window thread to stop between two
// passes of its event loop and waits (up to half a second) until it has, so
// that exit's clean-up of the window library and the GL driver does not run
// under a thread that is still using them.
#pragma once

namespace platform_shared {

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

}  // namespace platform_shared
