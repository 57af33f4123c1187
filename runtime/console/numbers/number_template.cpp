// The numeric and string fields of number templates.
#include "runtime/console/numbers/number_template.h"

namespace {

// False when the text ends inside the word, so a template cut off after one '*' does not match
// "**".
bool starts_with(const std::uint8_t* text, std::int32_t length, std::int32_t at, const char* word) {
  for (std::int32_t i = 0; word[i] != 0; ++i) {
    if (at + i >= length || text[at + i] != static_cast<std::uint8_t>(word[i])) return false;
  }
  return true;
}

}  // namespace

bool read_numeric_field(const std::uint8_t* text, std::int32_t length, std::int32_t at, numeric_field& field) {
  field = numeric_field{};
  field.start = at;
  std::int32_t i = at;
  if (i < length && text[i] == '+') {
    field.leading_sign = true;
    ++i;
  }
  bool reached_places = false;
  // "**$" is tried before "**"; otherwise its '$' would be left unread and end the field early.
  if (starts_with(text, length, i, "**$")) {
    field.star_fill = field.currency = true;
    // The two stars count as places and the '$' does not: "**$##.##" gives 4 places and 2
    // decimals.
    field.places = 2;
    i += 3;
    reached_places = true;
  } else if (starts_with(text, length, i, "**")) {
    field.star_fill = true;
    field.places = 2;
    i += 2;
    reached_places = true;
  } else if (starts_with(text, length, i, "$$")) {
    field.currency = true;
    field.places = 1;
    i += 2;
    reached_places = true;
  }
  int hashes = 0;
  // A comma counts only after a '#', and it takes a place itself: "#,###" gives 5 places.
  while (i < length && (text[i] == '#' || (text[i] == ',' && hashes > 0))) {
    if (text[i] == '#') ++hashes;
    if (text[i] == ',') field.grouping = true;
    ++field.places;
    reached_places = true;
    ++i;
  }
  if (i < length && text[i] == '.') {
    field.point = true;
    reached_places = true;
    ++i;
    while (i < length && text[i] == '#') {
      ++field.decimals;
      ++i;
    }
  }
  // A lone "+" or "." is ordinary text. On this return the field is partly filled and its end is
  // still 0.
  if (!reached_places || field.places + field.decimals == 0) return false;
  // Five carets are tested first, since the four-caret test would also match them and leave one
  // over.
  if (starts_with(text, length, i, "^^^^^")) {
    field.exponent_digits = 3;
    i += 5;
  } else if (starts_with(text, length, i, "^^^^")) {
    field.exponent_digits = 2;
    i += 4;
  }
  if (!field.leading_sign && i < length && (text[i] == '+' || text[i] == '-')) {
    field.trailing_sign = static_cast<char>(text[i]);
    ++i;
  }
  field.end = i;
  return true;
}

// Between two backslashes only spaces may stand, or nothing at all; any other character means no
// field.
bool is_string_field(const std::uint8_t* text, std::int32_t length, std::int32_t at) {
  if (at >= length) return false;
  if (text[at] == '&' || text[at] == '!') return true;
  if (text[at] != '\\') return false;
  std::int32_t i = at + 1;
  while (i < length && text[i] == ' ') ++i;
  return i < length && text[i] == '\\';
}
