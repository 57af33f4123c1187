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
#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <stdarg.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "runtime/platform/x11/x11_shared.h"

namespace {

std::atomic<bool> ending{false};

[[noreturn]] void end_with_line(const char* line, std::size_t length) {
  if (ending.exchange(true)) {
    for (;;) pause();  // the first thread to fail is ending the process
  }
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, length);
  // A thread stopped in the middle of printing would hold the stream's lock
  // for good: flush only when it is free.
  if (ftrylockfile(stdout) == 0) {
    fflush_unlocked(stdout);
    funlockfile(stdout);
  }
  _exit(x11::lost_display_exit_code);
}

[[noreturn]] void end_for_lost_display() {
  static const char line[] = "tessaline: lost the connection to the X display\n";
  end_with_line(line, sizeof line - 1);
}

int on_io_error(Display*) { end_for_lost_display(); }

// freeglut's fatal errors (its default handler calls exit(1) with the same
// races as Xlib's). A server that goes away between our look for the display
// and freeglut's own connection ends here, while the window is opening.
void on_glut_error(const char* format, va_list arguments, const char* prefix) {
  char line[512];
  int length = snprintf(line, sizeof line, "%s", prefix);
  if (length < 0) length = 0;
  const int message = vsnprintf(line + length, sizeof line - static_cast<std::size_t>(length), format, arguments);
  if (message > 0) length = std::min<int>(length + message, static_cast<int>(sizeof line) - 2);
  line[length] = '\n';
  end_with_line(line, static_cast<std::size_t>(length) + 1);
}
void on_glut_error_while_opening(const char* format, va_list arguments) {
  on_glut_error(format, arguments, "tessaline: cannot open the window: ");
}
void on_glut_error_while_running(const char* format, va_list arguments) {
  on_glut_error(format, arguments, "tessaline: the window system failed: ");
}

// The watch over the window's opening: a thread that ends the process unless
// opening_done comes first.
std::mutex opening_mutex;
std::condition_variable opening_finished;
bool opening_watched = false;
bool opening_over = false;

void watch_over_opening() {
  std::unique_lock lock(opening_mutex);
  if (opening_finished.wait_for(lock, std::chrono::milliseconds(x11::start_up_limit_ms), [] { return opening_over; }))
    return;
  static const char line[] = "tessaline: cannot open the window: the X display does not answer\n";
  end_with_line(line, sizeof line - 1);
}

#if TESSALINE_HAVE_IO_ERROR_EXIT_HANDLER
void on_io_error_exit(Display*, void*) { end_for_lost_display(); }
#endif

// The probe connection's socket while the window opens (-1 otherwise).
std::atomic<int> opening_socket{-1};
struct sigaction fault_action_before {};

// Async-signal-safe: poll, recv, write and _exit only.
void on_fault_while_opening(int) {
  const int socket_fd = opening_socket.load();
  if (socket_fd >= 0) {
    pollfd connection{socket_fd, POLLIN, 0};
    char byte = 0;
    const bool hung_up = poll(&connection, 1, 0) > 0 && (connection.revents & (POLLHUP | POLLERR)) != 0;
    if (hung_up || recv(socket_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
      static const char line[] = "tessaline: cannot open the window: the X display went away\n";
      [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
      _exit(x11::lost_display_exit_code);
    }
  }
  // Not a lost server: the fault happens again under the handler there was.
  sigaction(SIGSEGV, &fault_action_before, nullptr);
}

}  // namespace

void x11::guard_opening(Display* probe) {
  if (probe != nullptr) {
    opening_socket.store(ConnectionNumber(probe));
    struct sigaction action {};
    action.sa_handler = on_fault_while_opening;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &fault_action_before);
  } else {
    sigaction(SIGSEGV, &fault_action_before, nullptr);
    opening_socket.store(-1);
  }
}

void x11::watch_opening() {
  std::lock_guard lock(opening_mutex);
  if (opening_watched) return;
  opening_watched = true;
  std::thread(watch_over_opening).detach();
}

void x11::opening_done() {
  {
    std::lock_guard lock(opening_mutex);
    opening_over = true;
  }
  opening_finished.notify_all();
}

void x11::install_io_error_handler() { XSetIOErrorHandler(on_io_error); }

void x11::route_glut_errors(bool window_open) {
  glutInitErrorFunc(window_open ? on_glut_error_while_running : on_glut_error_while_opening);
}

void x11::watch_connection(Display* display) {
#if TESSALINE_HAVE_IO_ERROR_EXIT_HANDLER
  // Reached only if an I/O error handler returns; ours never does, but the
  // connection's own exit path must not be Xlib's exit(1) either.
  if (display) XSetIOErrorExitHandler(display, on_io_error_exit, nullptr);
#else
  (void)display;
#endif
}
