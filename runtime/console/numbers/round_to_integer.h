// Conversion of the game's floating-point numbers to integers.
#pragma once

#include <cstdint>

// Round to nearest, ties to even. NaN and values outside the signed 64-bit
// range give the smallest value, as the x86 conversion does.
std::int64_t round_to_integer(double value);
