// Reads the game's window back as a text screen: captures it with xwd (or
// takes a picture read some other way, such as a browser's canvas) and
// decodes each 8 x 16 cell of the 640 x 400 picture into its character (by
// matching the VGA glyphs of code page 437) and its two colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct window_cell {
  char character = ' ';          // '?' when no glyph matches (e.g. the cursor)
  std::uint32_t foreground = 0;  // 0xAARRGGBB
  std::uint32_t background = 0;
};

struct window_screen {
  std::vector<window_cell> cells;  // 25 rows of 80, row by row
  const window_cell& at(int row, int column) const { return cells[std::size_t(row - 1) * 80 + (column - 1)]; }
  // A row's characters without trailing spaces (1-based).
  std::string row_text(int row) const;
  std::string dump() const;
};

struct xwd_image;

// Decodes a 640 x 400 picture; false with a reason for any other size.
bool decode_window_screen(const xwd_image& image, window_screen* screen, std::string* error);
// Captures and decodes the window; false with a reason when the capture
// fails or the window is not 640 x 400.
bool read_window_screen(const std::string& window_id, window_screen* screen, std::string* error);
// One line per cell: row, column, character code, foreground, background
// (the format that tests/window/wine/compare_screens.sh compares).
std::string cells_text(const window_screen& screen);
