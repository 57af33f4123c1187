#include "runtime/platform/glut/timer_schedule.h"

#include <algorithm>
#include <vector>

#include "runtime/platform/platform.h"

namespace glut {
namespace {
// The clock_ms of each timer not yet run. Never destroyed: an exit from
// another thread runs the static destructors, and a window thread that a
// busy machine kept from reaching its stop in time may still read it.
std::vector<std::int64_t>& timer_due() {
  static auto* const due = new std::vector<std::int64_t>;
  return *due;
}
}  // namespace

void note_timer(int delay_ms) { timer_due().push_back(platform::clock_ms() + std::max(delay_ms, 0)); }

int event_wait_ms() {
  const std::int64_t now = platform::clock_ms();
  std::vector<std::int64_t>& due_times = timer_due();
  std::erase_if(due_times, [&](std::int64_t due) { return due + 1 <= now; });
  std::int64_t wait = 1000;
  for (std::int64_t due : due_times) wait = std::min(wait, due + 1 - now);
  return static_cast<int>(std::max<std::int64_t>(wait, 1));
}

bool timers_pending() { return !timer_due().empty(); }

}  // namespace glut
