// The browser's monotonic clock and sleeps, from Emscripten's C library.
#include <time.h>

#include <cstdint>

#include "runtime/platform/platform.h"

namespace {

std::int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The anchor of clock_ms: taken the first time it is asked for, which the
// static initialiser below makes the start of the program.
std::int64_t program_start_ns() {
  static const std::int64_t start = monotonic_ns();
  return start;
}
[[maybe_unused]] const std::int64_t anchor_at_start = program_start_ns();

// The shortest rest, as on Linux: a polling loop that sleeps back to back
// wakes about a thousand times a second.
constexpr std::int64_t zero_sleep_ns = 1'000'000;

// Emscripten's clock_nanosleep takes an absolute time as a relative one (it
// would sleep as long as the page has been open), and a worker gets no
// signals: one relative sleep is the whole rest.
void rest_ns(std::int64_t ns) {
  const timespec rest{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  nanosleep(&rest, nullptr);
}

}  // namespace

namespace platform {

std::int64_t clock_ms() { return (monotonic_ns() - program_start_ns()) / 1'000'000; }

void sleep_ms(int delay_ms) { rest_ns(delay_ms > 0 ? std::int64_t{delay_ms} * 1'000'000 : zero_sleep_ns); }

}  // namespace platform
