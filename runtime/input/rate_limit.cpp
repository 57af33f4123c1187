// limit_rate: holds a loop to at most n passes per second on a fixed schedule
// measured from its first call (rate_mark). A pass that overruns by up to 32 ms
// is made up by shortening the next wait; a longer overrun restarts the
// schedule. The wait rests until the pass is due or the program thread is
// woken (a key, the close button, a stop request), and runs the statement
// check whenever an event is pending, so a pause or a stop reaches the
// program thread at once. (Resting in 9 ms steps with a check after each
// would cost four wake-ups a pass instead of one.)
#include <cmath>
#include <cstdint>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/base/program_wake.h"
#include "runtime/input/clock.h"
#include "runtime/input/input_state.h"

namespace {

constexpr double longest_period_ms = 60000;
constexpr double catch_up_limit_ms = 32;

}  // namespace

void limit_rate(double passes_per_second) {
  if (pending_error.load() != 0) return;
  if (!(passes_per_second > 0)) {
    raise_error(error_code::illegal_function_call);
    return;
  }
  const double period_ms = 1000.0 / passes_per_second;
  if (period_ms > longest_period_ms) {
    raise_error(error_code::illegal_function_call);
    return;
  }
  for (;;) {
    const std::uint32_t mark = wake_mark();
    const double now_ms = static_cast<double>(clock_ms());
    if (rate_mark == 0 || rate_mark > now_ms) {
      rate_mark = now_ms;
      return;
    }
    const double elapsed_ms = now_ms - rate_mark;
    if (elapsed_ms == period_ms) {
      rate_mark += period_ms;
      return;
    }
    if (elapsed_ms > period_ms) {
      if (elapsed_ms <= period_ms + catch_up_limit_ms) {
        rate_mark += period_ms;
      } else {
        rate_mark = now_ms;
      }
      return;
    }
    // Rounded up, so that one rest reaches the due time: rounded down, the
    // rest would end a fraction of a millisecond early and a second rest of
    // 1 ms would follow, ending at the same millisecond.
    const int wait_ms = static_cast<int>(std::ceil(period_ms - elapsed_ms));
    if (event_pending.load() != 0) {
      statement_check(0, 0, nullptr);  // may hold the thread: look at the clock again
      continue;
    }
    rest_until_woken(mark, wait_ms);
  }
}
