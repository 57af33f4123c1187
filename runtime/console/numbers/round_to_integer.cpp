#include "runtime/console/numbers/round_to_integer.h"

#include <cmath>
#include <limits>

std::int64_t round_to_integer(double value) {
  // Out of range and NaN give the smallest value, as the x86 conversion does.
  if (!(value > -9.223372036854775808e18 && value < 9.223372036854775808e18)) {
    return std::numeric_limits<std::int64_t>::min();
  }
  double rounded = std::round(value);  // halves away from zero
  if (std::fabs(rounded - value) == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
    rounded -= std::copysign(1.0, value);  // a tie: back to the even neighbour
  }
  return static_cast<std::int64_t>(rounded);
}
