// limit_rate: holds a loop to at most n passes per second on a fixed schedule
// measured from its first call (rate_mark). A pass that overruns by up to 32 ms
// is made up by shortening the next wait; a longer overrun restarts the
// schedule. Long waits sleep in 9 ms steps with a statement check after each,
// so a pause, a stop request or an error reaches the program thread.
#include <cmath>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/input/clock.h"
#include "runtime/input/input_state.h"
#include "runtime/platform/platform.h"

namespace {

constexpr double longest_period_ms = 60000;
constexpr double catch_up_limit_ms = 32;
constexpr int checked_sleep_ms = 9;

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
    int wait_ms = static_cast<int>(std::trunc(period_ms - elapsed_ms));
    if (wait_ms == 0) wait_ms = 1;
    if (wait_ms > checked_sleep_ms) {
      platform::sleep_ms(checked_sleep_ms);
      statement_check(0, 0, nullptr);
    } else {
      platform::sleep_ms(wait_ms);
    }
  }
}
