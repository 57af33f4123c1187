// Calendar time from the standard clock and local time of day from the C
// library, on every system.
#include <chrono>
#include <ctime>

#include "runtime/platform/platform.h"

namespace platform {

std::int64_t calendar_ms() {
  // system_clock is the calendar clock (CLOCK_REALTIME on POSIX, the
  // system time as a FILETIME on Windows), read at once to the millisecond.
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
}

bool local_time_of_day(std::int64_t calendar, int* hour, int* minute, int* second) {
  const std::time_t t = static_cast<std::time_t>(calendar);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &t) != 0) return false;
#else
  if (localtime_r(&t, &local) == nullptr) return false;
#endif
  *hour = local.tm_hour;
  *minute = local.tm_min;
  *second = local.tm_sec;
  return true;
}

}  // namespace platform
