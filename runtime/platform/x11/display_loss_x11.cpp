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
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "runtime/platform/platform.h"
#include "runtime/platform/x11/x11_shared.h"

namespace {

std::atomic<bool> ending{false};

// Writes "<program name>: <text>" and a new line to standard error in one
// write. Safe in a signal handler: it only copies bytes and calls write.
void write_named_line(const char* text) {
  char line[600];
  std::size_t length = 0;
  const auto put = [&](const char* part) {
    while (*part != '\0' && length < sizeof line - 1) line[length++] = *part++;
  };
  put(platform::program_name());
  put(": ");
  put(text);
  line[length++] = '\n';
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, length);
}

// Says `text` (write_named_line) and ends the process.
[[noreturn]] void end_with_line(const char* text) {
  if (ending.exchange(true)) {
    for (;;) pause();  // the first thread to fail is ending the process
  }
  write_named_line(text);
  // A thread stopped in the middle of printing would hold the stream's lock
  // for good: flush only when it is free.
  if (ftrylockfile(stdout) == 0) {
    fflush_unlocked(stdout);
    funlockfile(stdout);
  }
  _exit(x11::lost_display_exit_code);
}

[[noreturn]] void end_for_lost_display() { end_with_line("lost the connection to the X display"); }

int on_io_error(Display*) { end_for_lost_display(); }

// freeglut's fatal errors (its default handler calls exit(1) with the same
// races as Xlib's). A server that goes away between our look for the display
// and freeglut's own connection ends here, while the window is opening.
void on_glut_error(const char* format, va_list arguments, const char* prefix) {
  char text[512];
  int length = snprintf(text, sizeof text, "%s", prefix);
  if (length < 0) length = 0;
  length = std::min<int>(length, static_cast<int>(sizeof text) - 1);
  if (vsnprintf(text + length, sizeof text - static_cast<std::size_t>(length), format, arguments) < 0)
    text[length] = '\0';
  end_with_line(text);
}
void on_glut_error_while_opening(const char* format, va_list arguments) {
  on_glut_error(format, arguments, "cannot open the window: ");
}
void on_glut_error_while_running(const char* format, va_list arguments) {
  on_glut_error(format, arguments, "the window system failed: ");
}

// The watch over the window's opening: a thread that ends the process when
// one request has waited start_up_limit_ms for the display's answer. Until
// watch_answers hands it a connection, the request it watches is the first
// connection's set-up (from watch_opening on); from then on it asks the
// display for an answer itself (GetInputFocus) every ping_interval_ms and
// watches that request. So a display that answers slowly, however slowly
// start-up goes, is never cut off, and one that stops answering is within
// start_up_limit_ms + ping_interval_ms. The window thread uses the same
// connection meanwhile (XCB is thread-safe, and the watch takes only its
// own answers); once the opening is done, display_answers asks on it.
constexpr int ping_interval_ms = 1000;
using watch_clock = std::chrono::steady_clock;

std::mutex opening_mutex;
bool opening_watched = false;
bool opening_over = false;
xcb_connection_t* answer_line = nullptr;  // handed over by watch_answers
int watch_wake_fd = -1;                   // an eventfd: opening_done, watch_answers

// The line once the opening is done (display_answers).
std::mutex kept_line_mutex;
xcb_connection_t* kept_line = nullptr;

[[noreturn]] void end_for_silent_display() { end_with_line("cannot open the window: the X display does not answer"); }

// Reads what the display sent on the line; true when the answer to `asked`
// is among it.
bool answer_came(xcb_connection_t* line, unsigned int asked) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(line)) std::free(event);  // reads the socket
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (xcb_poll_for_reply(line, asked, &reply, &error) == 0) return false;
  std::free(reply);
  std::free(error);
  return true;
}

void watch_over_opening() {
  xcb_connection_t* line = nullptr;
  // The request waited for: the set-up of the first connection until the
  // line is handed over, then each ping.
  watch_clock::time_point waiting_since = watch_clock::now();
  bool waiting = true;
  unsigned int asked = 0;
  watch_clock::time_point next_ping{};
  bool line_taken = false;
  for (;;) {
    {
      std::lock_guard lock(opening_mutex);
      if (opening_over) break;
      if (!line_taken && answer_line != nullptr) {
        line_taken = true;
        line = answer_line;
        waiting = false;  // the set-up was answered
        next_ping = watch_clock::now() + std::chrono::milliseconds(ping_interval_ms);
      }
    }
    const watch_clock::time_point now = watch_clock::now();
    if (line != nullptr && xcb_connection_has_error(line) != 0) {
      // The server went away: the game's own connections say so. The
      // watch stays on its last request, if any.
      xcb_disconnect(line);
      line = nullptr;
    }
    if (line != nullptr && waiting && answer_came(line, asked)) {
      waiting = false;
      next_ping = now + std::chrono::milliseconds(ping_interval_ms);
    }
    if (line != nullptr && !waiting && now >= next_ping) {
      asked = xcb_get_input_focus(line).sequence;
      xcb_flush(line);
      waiting = true;
      waiting_since = now;
    }
    if (waiting && now - waiting_since >= std::chrono::milliseconds(x11::start_up_limit_ms)) end_for_silent_display();
    // Sleep until the display sends something, the next ping, the limit or
    // news from the window thread.
    watch_clock::time_point until =
        waiting ? waiting_since + std::chrono::milliseconds(x11::start_up_limit_ms) : next_ping;
    const auto wait_ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
    pollfd waits[2] = {{watch_wake_fd, POLLIN, 0}, {line != nullptr ? xcb_get_file_descriptor(line) : -1, POLLIN, 0}};
    poll(waits, 2, static_cast<int>(std::max<long long>(wait_ms, 1)));
    if ((waits[0].revents & POLLIN) != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t taken = read(watch_wake_fd, &count, sizeof count);
    }
  }
  if (line == nullptr) return;
  if (waiting) xcb_discard_reply(line, asked);
  std::lock_guard lock(kept_line_mutex);
  kept_line = line;
}

void wake_watch() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(watch_wake_fd, &one, sizeof one);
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
      write_named_line("cannot open the window: the X display went away");
      _exit(x11::lost_display_exit_code);
    }
  }
  // Not a lost server: the fault happens again under the handler there was.
  sigaction(SIGSEGV, &fault_action_before, nullptr);
}

}  // namespace

void x11::guard_opening(int probe_socket) {
  if (probe_socket >= 0) {
    opening_socket.store(probe_socket);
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
  watch_wake_fd = eventfd(0, EFD_CLOEXEC);
  std::thread(watch_over_opening).detach();
}

void x11::watch_answers(xcb_connection_t* connection) {
  {
    std::lock_guard lock(opening_mutex);
    if (!opening_watched || opening_over || answer_line != nullptr) {
      xcb_disconnect(connection);
      return;
    }
    answer_line = connection;
  }
  wake_watch();
}

bool x11::display_answers() {
  {
    std::lock_guard lock(opening_mutex);
    // The watch over the opening ends the process when the display stops
    // answering.
    if (opening_watched && !opening_over) return true;
  }
  std::lock_guard lock(kept_line_mutex);
  if (kept_line == nullptr || xcb_connection_has_error(kept_line) != 0) return false;
  const unsigned int asked = xcb_get_input_focus(kept_line).sequence;
  xcb_flush(kept_line);
  const watch_clock::time_point until = watch_clock::now() + std::chrono::milliseconds(x11::start_up_limit_ms);
  for (;;) {
    if (answer_came(kept_line, asked)) return true;
    const auto left_ms = std::chrono::duration_cast<std::chrono::milliseconds>(until - watch_clock::now()).count();
    if (left_ms <= 0 || xcb_connection_has_error(kept_line) != 0) {
      xcb_discard_reply(kept_line, asked);
      return false;
    }
    pollfd line{xcb_get_file_descriptor(kept_line), POLLIN, 0};
    poll(&line, 1, static_cast<int>(left_ms));
  }
}

void x11::opening_done() {
  {
    std::lock_guard lock(opening_mutex);
    if (!opening_watched || opening_over) return;
    opening_over = true;
  }
  wake_watch();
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
