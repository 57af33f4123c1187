// Reading the fields of a number template such as " ###:##.###".
#pragma once

#include <cstdint>

// A numeric field: [+] [** | **$ | $$] #... [,] [. #...] [^^^^[^]] [+|-]
struct numeric_field {
  std::int32_t start = 0;
  std::int32_t end = 0;  // one past the field's last character
  bool leading_sign = false;
  char trailing_sign = 0;  // 0, '+' or '-'
  bool star_fill = false;  // "**": pad with '*'
  bool currency = false;   // "**$" or "$$": '$' before the digits
  int places = 0;          // integer places, comma places included
  bool grouping = false;   // a ',' among the integer places
  bool point = false;
  int decimals = 0;
  int exponent_digits = 0;  // 0, or 2 for "^^^^" and 3 for "^^^^^"
};

// Reads a numeric field starting at `at`; false when none starts there.
bool read_numeric_field(const std::uint8_t* text, std::int32_t length, std::int32_t at, numeric_field& field);
// True when a string field ('&', '!', or '\' spaces '\') starts at `at`.
bool is_string_field(const std::uint8_t* text, std::int32_t length, std::int32_t at);
