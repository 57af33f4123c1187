/*
 * Keeps the due times of pending timers and turns the nearest into a wait of 1 to 1000 ms.
 */
#include "runtime/platform/shared/timer_schedule.h"

#include <algorithm>
#include <vector>

#include "runtime/platform/platform.h"

namespace platform_shared {
namespace {
std::vector<std::int64_t> timer_due;  // clock_ms of each timer not yet run
}  // namespace

void note_timer(int delay_ms) { timer_due.push_back(platform::clock_ms() + std::max(delay_ms, 0)); }

int event_wait_ms() {
  const std::int64_t now = platform::clock_ms();
  // clock_ms drops fractions, so a timer due at 500 stays pending until the clock reads 501.
  std::erase_if(timer_due, [&](std::int64_t due) { return due + 1 <= now; });
  std::int64_t wait = 1000;
  for (std::int64_t due : timer_due) wait = std::min(wait, due + 1 - now);
  return static_cast<int>(std::max<std::int64_t>(wait, 1));
}

}  // namespace platform_shared
