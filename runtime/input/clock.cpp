// The time of day, read_timer and the tick count.
#include "runtime/input/clock.h"

#include <cmath>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/base/low_memory.h"
#include "runtime/console/numbers/round_to_integer.h"
#include "runtime/input/input_state.h"
#include "runtime/platform/platform.h"

namespace {

constexpr std::uint32_t ms_per_day = 86'400'000;
constexpr double ticks_per_ms = 0.0182;  // 18.2 ticks per second
constexpr double default_timer_factor = 18.2;
constexpr std::size_t tick_count_offset = 0x46C;

}  // namespace

std::int64_t clock_ms() { return platform::clock_ms(); }

void start_clock() {
  // The calendar in milliseconds anchors the clock at once: the time of day
  // is exact to the millisecond without waiting for a second boundary. The
  // two clocks are read back to back so that they name the same moment.
  const std::int64_t calendar = platform::calendar_ms();
  timer_base_clock.store(static_cast<std::int32_t>(clock_ms()));
  std::int32_t day_ms = 0;
  if (calendar != -1) {
    // Floor division: the seconds and the millisecond within them.
    std::int64_t seconds = calendar / 1000;
    std::int64_t millisecond = calendar % 1000;
    if (millisecond < 0) {
      millisecond += 1000;
      --seconds;
    }
    int hour = 0, minute = 0, second = 0;
    if (platform::local_time_of_day(seconds, &hour, &minute, &second)) {
      day_ms = (hour * 3600 + minute * 60 + second) * 1000 + static_cast<std::int32_t>(millisecond);
    }
  }
  timer_base_day_ms.store(day_ms);
}

std::uint32_t time_of_day_ms() {
  // 32-bit arithmetic, wrapping, as the stored bases are 32-bit.
  const std::uint32_t now = static_cast<std::uint32_t>(clock_ms());
  const std::uint32_t day =
      now - static_cast<std::uint32_t>(timer_base_clock.load()) + static_cast<std::uint32_t>(timer_base_day_ms.load());
  return day % ms_per_day;
}

double read_timer(double accuracy, std::int32_t given) {
  if (pending_error.load() != 0) return 0;
  double seconds = static_cast<double>(time_of_day_ms()) / 1000.0;
  if (given != 0 && accuracy <= 0) {
    raise_error(error_code::illegal_function_call);
    return 0;
  }
  const double factor = given != 0 ? 1.0 / accuracy : default_timer_factor;
  seconds = static_cast<double>(round_to_integer(seconds * factor)) / factor;
  if (given == 0) seconds = static_cast<double>(static_cast<float>(seconds));
  return seconds;
}

void update_tick_count() {
  const auto ticks = static_cast<std::uint32_t>(static_cast<double>(time_of_day_ms()) * ticks_per_ms);
  low_memory_store(tick_count_offset, static_cast<std::uint8_t>(ticks));
  low_memory_store(tick_count_offset + 1, static_cast<std::uint8_t>(ticks >> 8));
  low_memory_store(tick_count_offset + 2, static_cast<std::uint8_t>(ticks >> 16));
}
