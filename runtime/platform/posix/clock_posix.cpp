// The POSIX monotonic clock and sleeps.
#include <time.h>

#include <cerrno>
#include <cstdint>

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

}  // namespace

namespace platform {

std::int64_t clock_ms() { return (monotonic_ns() - process_start_ns()) / 1'000'000; }

void sleep_ms(int delay_ms) { rest_ns(delay_ms > 0 ? std::int64_t{delay_ms} * 1'000'000 : zero_sleep_ns); }

}  // namespace platform
