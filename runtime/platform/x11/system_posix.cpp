// The real platform's clocks, sleeps, threads and process facts (POSIX).
#include <linux/futex.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "runtime/platform/platform.h"

namespace {

std::int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The anchor of clock_ms: taken the first time it is asked for, which the
// static initialiser below makes the start of the process.
std::int64_t process_start_ns() {
  static const std::int64_t start = monotonic_ns();
  return start;
}
[[maybe_unused]] const std::int64_t anchor_at_start = process_start_ns();

// Sleeps until `ns` nanoseconds from now, whatever signals arrive.
void rest_ns(std::int64_t ns) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += ns / 1'000'000'000;
  deadline.tv_nsec += ns % 1'000'000'000;
  if (deadline.tv_nsec >= 1'000'000'000) {
    deadline.tv_nsec -= 1'000'000'000;
    ++deadline.tv_sec;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

// sleep_ms(0) rests this long (about 1.05 ms with the timer slack):
// polling loops that call it back to back then wake about a thousand times
// a second, about 2 % of a core on a small virtual machine (a yield loop
// would burn a whole core, nanosleep(0) about a tenth).
constexpr std::int64_t zero_sleep_ns = 1'000'000;

// SIGFPE: the signal handler only wakes a watcher thread (sem_post is
// async-signal-safe) and holds the faulting thread for good; the watcher
// runs the runtime's handler, which shows its box and ends the process.
// Returning from the signal would run the faulting instruction again.
std::atomic<void (*)()> fault_handler{nullptr};
sem_t fault_semaphore;
std::once_flag fault_watcher_started;

void fault_watcher() {
  while (sem_wait(&fault_semaphore) != 0) {
  }
  if (auto handler = fault_handler.load()) handler();
  std::_Exit(0);
}

void on_sigfpe(int) {
  sem_post(&fault_semaphore);
  for (;;) pause();
}

}  // namespace

namespace platform {

std::int64_t clock_ms() { return (monotonic_ns() - process_start_ns()) / 1'000'000; }

void sleep_ms(int delay_ms) {
  rest_ns(delay_ms > 0 ? std::int64_t{delay_ms} * 1'000'000 : zero_sleep_ns);
}

// The futex calls address the atomic's value: a lock-free 32-bit atomic has
// the layout of the plain integer.
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

void wait_while_word_is(const std::atomic<std::uint32_t>& word, std::uint32_t expected, int timeout_ms) {
  if (word.load() != expected) return;
  if (timeout_ms < 0) timeout_ms = 0;
  const timespec timeout{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1'000'000};
  // FUTEX_WAIT checks the word under the kernel's lock, so a wake between
  // the load above and the sleep is not lost. Early returns (EINTR, EAGAIN)
  // are allowed by the contract.
  syscall(SYS_futex, const_cast<std::atomic<std::uint32_t>*>(&word), FUTEX_WAIT_PRIVATE, expected, &timeout,
          nullptr, 0);
}

void wake_word_waiters(const std::atomic<std::uint32_t>& word) {
  syscall(SYS_futex, const_cast<std::atomic<std::uint32_t>*>(&word), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr,
          nullptr, 0);
}

void start_thread(void (*entry)()) { std::thread(entry).detach(); }

std::string executable_path() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  return std::string(buffer, static_cast<std::size_t>(n));
}

bool change_directory(const std::string& path) { return chdir(path.c_str()) == 0; }

void install_arithmetic_fault_handler(void (*handler)()) {
  fault_handler.store(handler);
  std::call_once(fault_watcher_started, [] {
    sem_init(&fault_semaphore, 0, 0);
    std::thread(fault_watcher).detach();
  });
  struct sigaction action {};
  action.sa_handler = on_sigfpe;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}

}  // namespace platform
