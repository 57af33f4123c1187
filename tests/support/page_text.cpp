/*
 * Reads a text page cell by cell and turns it into strings or bytes. The row and dump functions
 * build on one 1-based cell lookup, whose 16-bit result holds the character in its low byte and
 * the attribute in its high byte.
 */
#include "support/page_text.h"

#include <cstdio>

#include "runtime/console/pages/pages.h"

namespace {

std::uint16_t cell_at(const screen_page& page, int row, int column) {
  // Cells are stored row after row from index 0: on an 80-column page, row 2, column 1 is cell 80.
  return cell_load(page, static_cast<std::uint32_t>((row - 1) * page.width + (column - 1)));
}

// Works on its own copy and strips only the space character; an all-space row becomes empty.
std::string trim_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string page_row(const screen_page& page, int row) {
  std::string text;
  for (int column = 1; column <= page.width; ++column) text += static_cast<char>(cell_at(page, row, column) & 0xFF);
  return text;
}

std::string page_row_trimmed(const screen_page& page, int row) { return trim_right(page_row(page, row)); }

std::vector<std::string> page_rows(const screen_page& page) {
  std::vector<std::string> rows;
  for (int row = 1; row <= page.height; ++row) rows.push_back(page_row(page, row));
  return rows;
}

std::uint8_t character_at(const screen_page& page, int row, int column) {
  return static_cast<std::uint8_t>(cell_at(page, row, column) & 0xFF);
}

std::uint8_t attribute_at(const screen_page& page, int row, int column) {
  return static_cast<std::uint8_t>(cell_at(page, row, column) >> 8);
}

std::string attribute_row(const screen_page& page, int row) {
  std::string text;
  for (int column = 1; column <= page.width; ++column) {
    // Two hex digits and the terminating NUL need three of these bytes.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", attribute_at(page, row, column));
    if (!text.empty()) text += ' ';
    text += hex;
  }
  return text;
}

std::string page_dump(const screen_page& page) {
  std::string text;
  for (int row = 1; row <= page.height; ++row) {
    text += trim_right(page_row(page, row));
    text += '\n';
  }
  return text;
}
