// A text page as text, for tests that compare whole pages or rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct screen_page;

// Every row of the page as its character bytes (trailing spaces kept, so a
// row is always `width` characters long).
std::vector<std::string> page_rows(const screen_page& page);
// One row, 1-based.
std::string page_row(const screen_page& page, int row);
// One row without its trailing spaces.
std::string page_row_trimmed(const screen_page& page, int row);
// The character code and the attribute of one cell (1-based row and column).
std::uint8_t character_at(const screen_page& page, int row, int column);
std::uint8_t attribute_at(const screen_page& page, int row, int column);
// The attributes of one row, as two hex digits per cell ("07 07 1E ...").
std::string attribute_row(const screen_page& page, int row);
// The whole page as rows joined by '\n' without trailing spaces; handy in
// failure messages.
std::string page_dump(const screen_page& page);
