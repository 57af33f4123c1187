// A plain reference of what a text page looks like in pixels, straight from
// the packed glyph rows and the palette, for comparing built frames and
// window captures with. No blinking and no cursor.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/text_render.h"

// 8 x 16 glyphs; cells[i] = character | attribute << 8, row by row.
inline std::vector<std::uint32_t> reference_text_picture(const std::vector<std::uint16_t>& cells, int columns, int rows,
                                                         const std::uint32_t* palette) {
  const int width = columns * 8;
  std::vector<std::uint32_t> pixels(std::size_t(width) * rows * 16);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint16_t cell = cells[std::size_t(row) * columns + column];
      const std::uint8_t* glyph = &glyph_rows_8x16[(cell & 0xFF) * 16];
      const std::uint32_t fg = palette[(cell >> 8) & 15];
      const std::uint32_t bg = palette[(cell >> 12) & 7];
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          pixels[std::size_t(row * 16 + y) * width + column * 8 + x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
        }
      }
    }
  }
  return pixels;
}
