// Text-page rendering: the cells of a text page drawn into a frame's pixels.
//
// A build starts from a copy of the newest finished picture and draws again
// only the cells that changed since the last build (character, attribute,
// blink phase for blinking cells, the cursor's cell and phase). When nothing
// at all changed, the build is dropped and the frame goes back to the ring.
// The renderer keeps what it last drew (cells, palette, phases, cursor cell)
// between builds; a page-structure change invalidates it, so that the next
// build is a full one.
//
// The page is read while the program thread may be printing: cells through
// cell_load, the print position, parked flag and cursor fields through
// page_load, so a
// picture may mix cells from before and after a print; the next build
// corrects it.
#pragma once

#include <cstdint>

#include "runtime/console/pages/pages.h"

struct display_frame;

// ---- Glyph tables -------------------------------------------------------------
// Code page 437, one byte per glyph row (bit 7 leftmost), as generated.
extern const std::uint8_t glyph_rows_8x16[256 * 16];
extern const std::uint8_t glyph_rows_8x8[256 * 8];
// The same expanded to one byte per pixel (0 background, 255 foreground),
// glyph by glyph, row by row: 128 bytes a glyph in the 8 x 16 table, 64 in
// the 8 x 8 one. Filled by expand_glyph_tables.
extern std::uint8_t glyph_pixels_8x16[256 * 128];
extern std::uint8_t glyph_pixels_8x8[256 * 64];
void expand_glyph_tables();

// A page's glyph set by font_id: 16, 14, 8 (8 wide) and 17, 15, 9 (each
// pixel doubled, 16 wide). 14 uses rows 1-14 of the 8 x 16 table.
struct glyph_set {
  std::int32_t width_px = 8;
  std::int32_t height_px = 16;
  const std::uint8_t* pixels = nullptr;  // expanded table
  std::int32_t table_height_px = 16;     // rows per glyph in that table
  std::int32_t first_row = 0;            // first table row used
  bool doubled = false;
};
glyph_set glyph_set_for_font(std::uint32_t font_id);

// ---- Cursor shape -------------------------------------------------------------
// Pixel lines of the cursor inside a cell: count lines from first_line down.
// count 0 means no cursor line.
struct cursor_lines {
  std::int32_t first_line = 0;
  std::int32_t count = 0;
};
cursor_lines cursor_shape(std::int32_t start_line, std::int32_t end_line, std::int32_t glyph_height_px);
// The cell (0-based) the page's cursor stands in: the print position, or
// the start of the next row while it is parked at the end of one.
void cursor_cell(const screen_page& page, std::int32_t* column, std::int32_t* row);

// ---- Building -------------------------------------------------------------------
enum class text_build_result { finished, dropped };
// Draws the page into the frame, which is already sized to the page in its
// glyph set. The phases come from display_tick.
text_build_result build_text_frame(display_frame& frame, const screen_page& page);
// Whether the page of the last build shows a blinking cell or the cursor:
// then a turn of the blink and cursor phase changes its picture. Any thread.
bool text_picture_depends_on_phase();
// Builds the page into the frame as cells (a window that shows cells):
// dropped when they, the blink phase of a blinking cell and the cursor are
// all as in the newest finished frame.
text_build_result build_cell_frame(display_frame& frame, const screen_page& page);
// Forgets what was drawn: the next build is a full one.
void invalidate_text_renderer();
// Renderer memory back to start-up (tests).
void reset_text_renderer();
// The cell build's word on the same (the cell build runs in place of the
// text build).
void note_picture_depends_on_phase(bool depends);
