// Printing and the screen operations on the target page.
#pragma once

#include <cstdint>

struct string_desc;

// The `given` argument of the screen operations says which of the optional
// arguments the call gives: a mask of these bit values, one per argument in
// order (set_colours(14, 1, 0, given_first | given_second) sets both colours).
constexpr std::uint32_t given_first = 1;
constexpr std::uint32_t given_second = 2;
constexpr std::uint32_t given_third = 4;
constexpr std::uint32_t given_fourth = 8;
constexpr std::uint32_t given_fifth = 16;

void print_string(const string_desc* s, std::int32_t end_line);
void wrap_before_print(const string_desc* s);
void new_line();
void clear_screen(std::int32_t kind, std::uint32_t fill, std::uint32_t given);
void set_colours(std::uint32_t foreground, std::uint32_t background, std::uint32_t third, std::uint32_t given);
void set_cursor_position(std::int32_t row, std::int32_t column, std::int32_t visible, std::int32_t first_line,
                         std::int32_t last_line, std::uint32_t given);
std::int32_t cursor_row();
std::int32_t cursor_column(std::int32_t ignored = 0);
std::int32_t page_width(std::int32_t page, std::int32_t given);
void copy_page(std::int32_t from, std::int32_t to);
