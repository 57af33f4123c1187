// The string operations the game uses. Each returns a temporary (or one of
// its arguments) and consumes its temporary arguments.
#pragma once

#include <cstdint>

struct string_desc;

string_desc* concat_strings(string_desc* left, string_desc* right);
string_desc* upper_case(string_desc* s);
string_desc* trim_leading_spaces(string_desc* s);
string_desc* trim_trailing_spaces(string_desc* s);
string_desc* spaces_string(std::int32_t n);
string_desc* char_from_code(std::int32_t code);
string_desc* left_part(string_desc* s, std::int32_t n);
std::int32_t find_substring(std::int32_t start, const string_desc* haystack, const string_desc* needle,
                            std::int32_t start_given);
