// Formatting a number into a numeric field.
//
// Each form is built once from the exact digits; when the first digit left
// out is 5 or more, the digits are rounded up there and the field is built
// once more from the rounded digits (which may now need one more integer
// place, or a higher exponent).
#include "runtime/console/numbers/number_field_format.h"

#include <cstdlib>

namespace {

struct built_field {
  std::string text;
  bool round_up = false;  // the first digit left out is 5 or more
  std::size_t used = 0;   // digits taken from the digit string
};

char digit_at(const decimal_digits& d, std::size_t index) { return index < d.digits.size() ? d.digits[index] : '0'; }

bool next_rounds_up(const decimal_digits& d, std::size_t used) {
  return used < d.digits.size() && d.digits[used] >= '5';
}

built_field build_plain(const numeric_field& field, decimal_digits d) {
  built_field out;
  int places = field.places;
  bool sign_place = d.negative && !field.leading_sign && field.trailing_sign == 0;
  if (sign_place) --places;
  int field_width = places;
  if (field.grouping) places -= places / 4;
  if (places == 0 && d.int_count == 1 && d.digits[0] == '0') d.int_count = 0;  // zero has no integer digit here
  bool overflow = d.int_count > places;
  if (overflow) {
    places = d.int_count;
    if (field.grouping) field_width = (places - 1) / 3 + places;
  }
  if (!field.grouping) field_width = places;
  int shown = d.int_count > 0 ? d.int_count + (field.grouping ? (d.int_count - 1) / 3 : 0) : 0;
  int leading_zeros = d.int_count < 0 ? -d.int_count : 0;
  int padding = field_width - shown;
  bool zero_before_point = shown == 0 && padding > 0;
  if (zero_before_point) --padding;

  std::string& t = out.text;
  if (overflow) t += '%';
  if (field.leading_sign) t += d.negative ? '-' : '+';
  if (padding > 0) t.append(static_cast<std::size_t>(padding), field.star_fill ? '*' : ' ');
  if (sign_place) t += '-';
  if (field.currency) t += '$';
  if (zero_before_point) t += '0';
  for (int remaining = shown; remaining > 0; --remaining) {
    if (field.grouping && remaining % 4 == 0) {
      t += ',';
    } else {
      t += digit_at(d, out.used++);
    }
  }
  if (field.point) t += '.';
  for (int i = 0; i < field.decimals; ++i) {
    t += i < leading_zeros ? '0' : digit_at(d, out.used++);
  }
  // The first digit left out is one of the leading zeros when they outnumber
  // the decimal places.
  out.round_up = leading_zeros <= field.decimals && next_rounds_up(d, out.used);
  return out;
}

built_field build_exponent(const numeric_field& field, const decimal_digits& d) {
  built_field out;
  int places = field.places;
  int decimals = field.decimals;
  char sign_char = 0;
  if (!field.leading_sign && field.trailing_sign == 0) {
    if (places > 0) {
      --places;
      sign_char = d.negative ? '-' : ' ';
    } else if (decimals > 0) {
      --decimals;
      sign_char = d.negative ? '-' : '0';
    } else {
      sign_char = d.negative ? '-' : ' ';
    }
  }
  int exponent = all_zero(d) ? 0 : d.int_count - places;
  std::string exponent_text = std::to_string(std::abs(exponent));
  if (exponent_text.size() < static_cast<std::size_t>(field.exponent_digits)) {
    exponent_text.insert(0, static_cast<std::size_t>(field.exponent_digits) - exponent_text.size(), '0');
  }
  bool overflow = exponent_text.size() > static_cast<std::size_t>(field.exponent_digits);

  std::string& t = out.text;
  if (overflow) t += '%';
  if (field.leading_sign) t += d.negative ? '-' : '+';
  if (sign_char != 0) t += sign_char;
  if (field.currency) t += '$';
  for (int i = 0; i < places; ++i) t += digit_at(d, out.used++);
  if (field.point) t += '.';
  for (int i = 0; i < decimals; ++i) t += digit_at(d, out.used++);
  t += 'E';
  t += exponent < 0 ? '-' : '+';
  t += exponent_text;
  out.round_up = next_rounds_up(d, out.used);
  return out;
}

built_field build(const numeric_field& field, const decimal_digits& d) {
  return field.exponent_digits != 0 ? build_exponent(field, d) : build_plain(field, d);
}

}  // namespace

std::string format_field(const numeric_field& field, decimal_digits digits) {
  built_field first = build(field, digits);
  std::string text;
  if (first.round_up) {
    round_up_before(digits, first.used);
    text = build(field, digits).text;
  } else {
    text = std::move(first.text);
  }
  if (field.trailing_sign == '+') text += digits.negative ? '-' : '+';
  if (field.trailing_sign == '-') text += digits.negative ? '-' : ' ';
  return text;
}
