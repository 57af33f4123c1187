// Expansion of the generated glyph rows to one byte per pixel, and the
// glyph sets chosen by a page's font_id.
#include "runtime/display/text_render.h"

// Each glyph takes 128 bytes here, 16 rows of 8 pixels. The table stays all zero until
// expand_glyph_tables has run.
std::uint8_t glyph_pixels_8x16[256 * 128] = {};
std::uint8_t glyph_pixels_8x8[256 * 64] = {};

namespace {

void expand(const std::uint8_t* rows, std::int32_t row_count, std::uint8_t* pixels) {
  for (std::int32_t row = 0; row < row_count; ++row) {
    for (int x = 0; x < 8; ++x) {
      // The highest bit is the leftmost pixel: a row byte of 0xC0 becomes 255, 255 and six zeros.
      pixels[row * 8 + x] = (rows[row] & (0x80 >> x)) ? 255 : 0;
    }
  }
}

}  // namespace

void expand_glyph_tables() {
  expand(glyph_rows_8x16, 256 * 16, glyph_pixels_8x16);
  expand(glyph_rows_8x8, 256 * 8, glyph_pixels_8x8);
}

glyph_set glyph_set_for_font(std::uint32_t font_id) {
  glyph_set set;
  const bool doubled = font_id == 17 || font_id == 15 || font_id == 9;
  // A doubled font shares the glyphs of the id below it, so 9 uses the 8-row table at 16 pixels
  // wide.
  const std::uint32_t base = doubled ? font_id - 1 : font_id;
  set.doubled = doubled;
  set.width_px = doubled ? 16 : 8;
  if (base == 8) {
    set.pixels = glyph_pixels_8x8;
    set.table_height_px = 8;
    set.height_px = 8;
  } else if (base == 14) {
    set.pixels = glyph_pixels_8x16;
    // Starting at row 1 with a height of 14 uses rows 1 to 14 of the 16 stored.
    set.first_row = 1;
    set.height_px = 14;
  } else {
    set.pixels = glyph_pixels_8x16;
  }
  return set;
}
