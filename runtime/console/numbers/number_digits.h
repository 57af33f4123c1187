// The exact decimal digits of a number, as number templates use them.
#pragma once

#include <cstddef>
#include <string>

struct decimal_digits {
  bool negative = false;
  std::string digits;  // mantissa digits without the point
  int int_count = 0;   // digits before the decimal point (0 or less below 1)
};

// Digits of value from the "% .255E" conversion; false when the text is not
// digits, point and exponent (infinities, not-a-number).
bool digits_of(double value, decimal_digits& out);
// Rounds up at the digit `used` (0-based): the digits from there on become 0
// and one is added to the digit before, carrying leftwards; a carry out of
// the first digit puts a '1' in front and raises int_count.
void round_up_before(decimal_digits& d, std::size_t used);
// True when every digit is 0.
bool all_zero(const decimal_digits& d);
