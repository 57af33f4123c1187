// The contract suite on the headless test double: each test starts from a
// reset double without a display whose calendar reads the real date, time
// passes when the suite says so, and a division by zero is the double's
// stand-in for a fault (it catches no real one).
#include <chrono>
#include <ctime>

#include "contract_machine.h"
#include "runtime/platform/double/test_platform.h"

namespace {

void set_up() {
  test_platform::reset();
  test_platform::set_display_available(false);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::int64_t now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  const std::time_t seconds = static_cast<std::time_t>(now_ms / 1000);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  test_platform::set_calendar(now_ms / 1000, local.tm_hour, local.tm_min, local.tm_sec,
                              static_cast<int>(now_ms % 1000));
}

}  // namespace

const contract_machine machine_under_test = {
    .set_up = set_up,
    .let_time_pass_ms = [](int ms) { test_platform::advance_clock_ms(ms); },
    .divide_by_zero = [] { test_platform::raise_arithmetic_fault(); },
};
