#include "runtime/platform/terminal/terminal_tty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace terminal {

std::atomic<bool> resized{false};
std::atomic<bool> asked_to_close{false};
std::atomic<long long> bytes_written{0};

namespace {

int in_fd = -1, out_fd = -1;
int wake_pipe[2] = {-1, -1};
termios saved_modes{};
std::atomic<bool> active{false};
std::atomic<bool> given_back{false};

// What is queued for the terminal. The crash handler reads the unwritten
// rest without the lock (it may have interrupted its holder), so the
// buffer only ever grows while bytes are pending and is reset only when
// nothing is pending; its pointer and the two offsets are atomics.
std::mutex out_mutex;
std::string& pending = *new std::string;
std::atomic<const char*> pending_data{nullptr};
std::atomic<std::size_t> pending_written{0};
std::atomic<std::size_t> pending_size{0};

// Entering: alternate screen, cursor hidden, focus reporting on, and the
// keyboard enhancement pushed (disambiguate, event types, alternate keys,
// every key as an escape code: 1 + 2 + 4 + 8). Leaving pops it, turns
// focus reporting off, resets colours and the cursor's shape, shows the
// cursor and goes back to the normal screen.
// Terminals that do not know a sequence ignore it.
constexpr char enter_sequence[] = "\x1b[?1049h\x1b[?25l\x1b[?1004h\x1b[>15u";
constexpr char leave_sequence[] = "\x1b[<u\x1b[?1004l\x1b[0m\x1b[0 q\x1b[?25h\x1b[?1049l";

// Writes all of it to a blocking descriptor of the terminal, for at most
// about a second in all (a stalled terminal must not keep a dying process).
void write_all_within_a_second(int fd, const char* data, std::size_t size) {
  int waited_ms = 0;
  while (size > 0 && waited_ms < 1000) {
    const ssize_t n = write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return;
    pollfd wait{fd, POLLOUT, 0};
    poll(&wait, 1, 50);
    waited_ms += 50;
  }
}

// Async-signal-safe: finishes the pending bytes (so that no escape
// sequence is left half-written), leaves the terminal's screen and modes.
void restore_now() {
  if (given_back.exchange(true) || !active.load()) return;
  const char* data = pending_data.load();
  const std::size_t written = pending_written.load(), size = pending_size.load();
  if (data != nullptr && written < size) write_all_within_a_second(out_fd, data + written, size - written);
  write_all_within_a_second(out_fd, leave_sequence, sizeof leave_sequence - 1);
  tcsetattr(in_fd, TCSADRAIN, &saved_modes);
  active.store(false);
}

void on_crash(int signal_number) {
  restore_now();
  // Die of the same signal: the default action, raised again.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void on_close_signal(int) {
  asked_to_close.store(true);
  wake_loop();
}

void on_resize(int) {
  resized.store(true);
  wake_loop();
}

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

int open_same_terminal(int fd, int flags) {
  const char* name = ttyname(fd);
  if (name == nullptr) return -1;
  return open(name, flags | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

bool open_terminal(std::string* why_not) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    if (why_not) *why_not = "--terminal needs standard input and output to be a terminal";
    return false;
  }
  // Descriptions of our own: O_NONBLOCK on them leaves the shell's alone.
  in_fd = open_same_terminal(STDIN_FILENO, O_RDONLY);
  out_fd = open_same_terminal(STDOUT_FILENO, O_WRONLY);
  if (in_fd < 0 || out_fd < 0 || tcgetattr(in_fd, &saved_modes) != 0 || pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    if (why_not) *why_not = std::string("cannot open the terminal: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void take_over() {
  termios raw = saved_modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  active.store(true);
  std::atexit([] { restore_now(); });
  for (const int crash : {SIGSEGV, SIGBUS, SIGILL, SIGABRT}) install(crash, on_crash, SA_RESETHAND | SA_NODEFER);
  for (const int close_signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) install(close_signal, on_close_signal, SA_RESTART);
  install(SIGWINCH, on_resize, SA_RESTART);
  install(SIGPIPE, SIG_IGN, 0);
  tcsetattr(in_fd, TCSADRAIN, &raw);
  write_out(enter_sequence);
}

void give_back() { restore_now(); }
bool taken_over() { return active.load() && !given_back.load(); }

int input_fd() { return in_fd; }
int output_fd() { return out_fd; }
int wake_fd() { return wake_pipe[0]; }

void wake_loop() {
  const int fd = wake_pipe[1];
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
}

void terminal_size(int* columns, int* rows) {
  winsize size{};
  if (ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    *columns = size.ws_col;
    *rows = size.ws_row;
    return;
  }
  *columns = 80;
  *rows = 25;
}

void write_out(const std::string& bytes) {
  std::lock_guard lock(out_mutex);
  if (given_back.load()) return;
  if (pending_written.load() == pending_size.load()) {
    pending_size.store(0);
    pending_written.store(0);
    pending.clear();
    pending.reserve(std::size_t{256} * 1024);
  }
  // Growing the buffer would move it under the crash handler: bytes are
  // only added when nothing is pending (the loop composes then), and a
  // composed screen fits in the reserve above.
  pending += bytes;
  pending_data.store(pending.data());
  pending_size.store(pending.size());
}

bool flush_out() {
  std::lock_guard lock(out_mutex);
  std::size_t written = pending_written.load();
  const std::size_t size = pending_size.load();
  while (written < size && !given_back.load()) {
    const ssize_t n = write(out_fd, pending.data() + written, size - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      pending_written.store(written);
      bytes_written.fetch_add(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      // The terminal is gone (a hang-up): nothing more can reach it.
      pending_written.store(size);
      written = size;
    }
    break;
  }
  return written < size;
}

bool output_pending() { return pending_written.load() < pending_size.load(); }

}  // namespace terminal
