// The value's exact decimal expansion, from the C library's conversion with
// 255 digits after the point: plenty for any 32-bit float widened to double.
#include "runtime/console/numbers/number_digits.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr int fraction_digits = 255;

}  // namespace

bool digits_of(double value, decimal_digits& out) {
  char text[320];
  int size = std::snprintf(text, sizeof text, "% .255E", value);
  // Sign, one digit, point, 255 digits, 'E', exponent sign, exponent digits.
  constexpr int exponent_at = 3 + fraction_digits;
  if (size < exponent_at + 3 || size >= static_cast<int>(sizeof text)) return false;
  if ((text[0] != ' ' && text[0] != '-') || !is_digit(text[1]) || text[2] != '.') return false;
  for (int i = 3; i < exponent_at; ++i) {
    if (!is_digit(text[i])) return false;
  }
  if (text[exponent_at] != 'E' || (text[exponent_at + 1] != '+' && text[exponent_at + 1] != '-')) return false;
  for (int i = exponent_at + 2; i < size; ++i) {
    if (!is_digit(text[i])) return false;
  }
  out.negative = text[0] == '-';
  out.digits.assign(1, text[1]);
  out.digits.append(text + 3, fraction_digits);
  int exponent = std::atoi(text + exponent_at + 1);
  // The value is digits x 10^(exponent - 255), so int_count = digits + that.
  out.int_count = static_cast<int>(out.digits.size()) + exponent - fraction_digits;
  return true;
}

void round_up_before(decimal_digits& d, std::size_t used) {
  for (std::size_t i = used; i < d.digits.size(); ++i) d.digits[i] = '0';
  std::size_t i = used < d.digits.size() ? used : d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i > 0) {
    ++d.digits[i - 1];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.int_count;
  }
}

bool all_zero(const decimal_digits& d) { return d.digits.find_first_not_of('0') == std::string::npos; }
