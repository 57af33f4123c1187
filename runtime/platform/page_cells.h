// The shown page as cells, for a window library that shows characters
// rather than pixels (a terminal): what window_features::show_cells hands
// over in place of a picture.
#pragma once

#include <cstdint>

namespace platform {

struct page_cell {
  std::uint8_t code = ' ';      // the character in code page 437
  char16_t unicode = u' ';      // the same character in Unicode
  std::uint8_t foreground = 7;  // colour number 0-15 (page_cells::rgb)
  std::uint8_t background = 0;  // colour number 0-7
  bool blink = false;           // a blinking character
};

struct page_cells {
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  const page_cell* cells = nullptr;  // rows * columns, row by row from the top left
  // The colours 0-15 as the page's palette gives them, 0xRRGGBB.
  std::uint32_t rgb[16] = {};
  // The blink phase in which blinking characters are hidden (the window
  // draws them in their background colour then).
  bool blink_hidden = false;
  // The cursor: shown or not, its cell (0-based), and its shape as the part
  // of the cell it covers, in sixteenths from the top.
  bool cursor_shown = false;
  std::int32_t cursor_column = 0;
  std::int32_t cursor_row = 0;
  std::int32_t cursor_first_sixteenth = 14;
  std::int32_t cursor_sixteenths = 2;
};

}  // namespace platform
