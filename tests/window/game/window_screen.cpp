/*
 * Turns a captured picture of the window into 25 rows of 80 characters with their colours, and
 * that screen into text for messages and comparisons. Reading goes from the capture through a size
 * check to the decoding of each cell, which looks its pixel pattern up in a table of the font's
 * glyphs. When the capture fails or the size is wrong, the cells read before stay as they were, so
 * a failure message can still show them.
 */
#include "window_screen.h"

#include <array>
#include <cstdio>
#include <map>

#include "runtime/display/text_render.h"
#include "support/xwd_capture.h"

namespace {

using glyph_pattern = std::array<std::uint8_t, 16>;

// Glyph rows to character, printable ASCII preferred where glyphs repeat
// (the blank glyphs 0, 32 and 255 all read as a space).
const std::map<glyph_pattern, char>& glyph_lookup() {
  // Built on the first call and kept, since each decoded cell needs it.
  static const std::map<glyph_pattern, char> lookup = [] {
    std::map<glyph_pattern, char> table;
    auto add = [&](int code) {
      glyph_pattern pattern{};
      // Each glyph takes 16 bytes, one per pixel row: code 65 starts at byte 1040.
      for (int y = 0; y < 16; ++y) pattern[y] = glyph_rows_8x16[code * 16 + y];
      table.emplace(pattern, code >= 32 && code < 127 ? static_cast<char>(code) : '?');
    };
    // emplace keeps the first entry for a pattern, so the printable codes must go in before the
    // full range. In the second pass they change nothing.
    for (int code = 32; code < 127; ++code) add(code);
    for (int code = 0; code < 256; ++code) add(code);
    return table;
  }();
  return lookup;
}

window_cell decode_cell(const xwd_image& image, int row, int column) {
  // Rows and columns count from 1: row 17, column 1 starts at pixel 0, 256.
  const int left = (column - 1) * 8;
  const int top = (row - 1) * 16;
  // The background is the colour of the cell's top left pixel, which no
  // glyph of the game's texts covers; any other colour is the foreground.
  window_cell cell;
  cell.background = image.at(left, top);
  // A cell of one single colour keeps this value, so its foreground equals its background and says
  // nothing about the text colour in force.
  cell.foreground = cell.background;
  glyph_pattern pattern{};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t pixel = image.at(left + x, top + y);
      if (pixel == cell.background) continue;
      cell.foreground = pixel;
      // The leftmost pixel is the highest bit, as in the font's rows: x = 0 sets 0x80, x = 7 sets
      // 0x01.
      pattern[y] = static_cast<std::uint8_t>(pattern[y] | (0x80 >> x));
    }
  }
  const auto found = glyph_lookup().find(pattern);
  cell.character = found == glyph_lookup().end() ? '?' : found->second;
  return cell;
}

}  // namespace

std::string window_screen::row_text(int row) const {
  std::string text;
  for (int column = 1; column <= 80; ++column) text.push_back(at(row, column).character);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string window_screen::dump() const {
  // `at` does not check its index, and fail may ask for the dump before any screen was read.
  if (cells.size() != 80 * 25) return "(no screen read yet)\n";
  std::string text;
  for (int row = 1; row <= 25; ++row) text += row_text(row) + "\n";
  return text;
}

bool decode_window_screen(const xwd_image& image, window_screen* screen, std::string* error) {
  if (image.width != 640 || image.height != 400) {
    *error = "window is " + std::to_string(image.width) + " x " + std::to_string(image.height);
    return false;
  }
  screen->cells.clear();
  // The order must match the index in `at`, where row 2, column 1 is cell 80.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) screen->cells.push_back(decode_cell(image, row, column));
  return true;
}

bool read_window_screen(const std::string& window_id, window_screen* screen, std::string* error) {
  xwd_image image;
  if (!capture_window(window_id, &image, error)) return false;
  return decode_window_screen(image, screen, error);
}

std::string cells_text(const window_screen& screen) {
  std::string text;
  char line[64];
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const window_cell& c = screen.at(row, column);
      std::snprintf(line, sizeof line, "%d %d %d %08x %08x\n", row, column, static_cast<unsigned char>(c.character),
                    c.foreground, c.background);
      text += line;
    }
  return text;
}
