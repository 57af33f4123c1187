// Formatted number output through templates such as " ###:##.###".
#pragma once

#include <cstdint>

struct string_desc;

// Formats value into the first numeric field at or after position, appending
// to output; returns where the next number continues, or 0.
std::int32_t format_number(const string_desc* template_text, float value, std::int32_t position, string_desc* output);
// The print statement that lays two numbers into one template and prints the
// result with a line end.
void print_two_numbers(const char* template_text, float first, float second);
