// The end of the process when the X server goes away.
//
// Three kinds of connection talk to the server: freeglut's (window thread),
// the keyboard-state connection (display thread) and one per message box.
// When the server dies each of them fails on its next request, often on two
// threads at once. Xlib's default handler would call exit(1) on each: exit
// handlers and static destructors then run while the other threads still use
// Xlib, freeglut and the GL driver (double frees, crashes, or a deadlock
// between the driver's unload and XCloseDisplay). Here the first failure
// wins: one line on standard error, standard output flushed if nobody holds
// it, and _exit with the documented code for a missing display, without any
// exit handler. Any later failure on another thread waits for that end.
#include <X11/Xlib.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>

#include "runtime/platform/x11/x11_shared.h"

namespace {

std::atomic<bool> ending{false};

[[noreturn]] void end_for_lost_display() {
  if (ending.exchange(true)) {
    for (;;) pause();  // the first thread to fail is ending the process
  }
  static const char line[] = "tessaline: lost the connection to the X display\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
  // A thread stopped in the middle of printing would hold the stream's lock
  // for good: flush only when it is free.
  if (ftrylockfile(stdout) == 0) {
    fflush_unlocked(stdout);
    funlockfile(stdout);
  }
  _exit(x11::lost_display_exit_code);
}

int on_io_error(Display*) { end_for_lost_display(); }

#if TESSALINE_HAVE_IO_ERROR_EXIT_HANDLER
void on_io_error_exit(Display*, void*) { end_for_lost_display(); }
#endif

}  // namespace

void x11::install_io_error_handler() { XSetIOErrorHandler(on_io_error); }

void x11::watch_connection(Display* display) {
#if TESSALINE_HAVE_IO_ERROR_EXIT_HANDLER
  // Reached only if an I/O error handler returns; ours never does, but the
  // connection's own exit path must not be Xlib's exit(1) either.
  if (display) XSetIOErrorExitHandler(display, on_io_error_exit, nullptr);
#else
  (void)display;
#endif
}
