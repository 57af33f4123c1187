// Calendar time and local time of day from the C library, on every system.
#include <ctime>

#include "runtime/platform/platform.h"

namespace platform {

std::int64_t calendar_seconds() {
  const std::time_t now = std::time(nullptr);
  return now == static_cast<std::time_t>(-1) ? -1 : static_cast<std::int64_t>(now);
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
