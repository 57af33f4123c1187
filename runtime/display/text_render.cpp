// The text build: a page's cells into a frame's pixels, redrawing only what
// changed since the last finished picture.
#include "runtime/display/text_render.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/console/pages/palettes.h"
#include "runtime/display/display.h"
#include "runtime/display/picture_ring.h"

namespace {

// What the renderer drew last; lives for the whole process. Only the one
// thread that builds frames touches it, except previous_valid, which a
// page-structure change clears from the program thread.
struct text_renderer_memory {
  std::vector<std::uint16_t> saved_cells;
  std::uint32_t saved_palette[256] = {};
  std::int32_t saved_blink_phase = 0;
  std::int32_t saved_cursor_phase = 0;
  std::int32_t saved_cursor_column = -1;
  std::int32_t saved_cursor_row = -1;
  bool saved_cursor_shown = false;  // a cursor is drawn in the last picture
  std::atomic<bool> previous_valid{false};
  std::vector<std::uint16_t> snapshot;  // this build's cells, read once
  // The page of the last build shows a blinking cell or the cursor, so
  // that a turn of the phase changes the picture. Read by the display
  // thread's planning whichever thread built.
  std::atomic<bool> depends_on_phase{false};
};

// Never destroyed: exit() may run while a build is under way.
text_renderer_memory& memory = *new text_renderer_memory;

struct cell_colours {
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
};

// Row masks: for each row pattern (bit x set: pixel x is foreground), the
// 8 pixels as all ones or all zeros.
struct row_mask_table {
  std::uint32_t masks[256][8] = {};
  row_mask_table() {
    for (int pattern = 0; pattern < 256; ++pattern) {
      for (int x = 0; x < 8; ++x) masks[pattern][x] = (pattern & (1 << x)) ? 0xFFFFFFFFu : 0u;
    }
  }
};
const row_mask_table row_masks;

// The row pattern of a row of the byte-per-pixel table: the top bit of each
// of the eight bytes gathered into one byte by one multiplication, pixel x
// (byte x, little-endian) into bit x.
static_assert(std::endian::native == std::endian::little, "row_pattern reads the row little-endian");
inline std::uint8_t row_pattern(const std::uint8_t* row) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, row, 8);
  bytes &= 0x8080808080808080ull;
  return static_cast<std::uint8_t>((bytes * 0x0002040810204081ull) >> 56);
}

void draw_glyph(display_frame& frame, const glyph_set& set, std::int32_t column, std::int32_t row,
                std::uint8_t character, cell_colours colours) {
  const std::uint8_t* glyph = set.pixels + (std::ptrdiff_t{character} * set.table_height_px + set.first_row) * 8;
  std::uint32_t* line =
      frame.pixels + std::int64_t{row} * set.height_px * frame.width + std::int64_t{column} * set.width_px;
  const std::uint32_t difference = colours.foreground ^ colours.background;
  for (std::int32_t y = 0; y < set.height_px; ++y, glyph += 8, line += frame.width) {
    // Whole rows through locals, so that the stores need not be ordered
    // against the table reads and a row goes out in a few wide moves.
    std::uint32_t pixels[8];
    std::memcpy(pixels, row_masks.masks[row_pattern(glyph)], sizeof pixels);
    for (auto& pixel : pixels) pixel = colours.background ^ (difference & pixel);
    if (set.doubled) {
      for (std::ptrdiff_t x = 0; x < 8; ++x) line[2 * x] = line[2 * x + 1] = pixels[x];
    } else {
      std::memcpy(line, pixels, sizeof pixels);
    }
  }
}

void draw_cursor(display_frame& frame, const glyph_set& set, std::int32_t column, std::int32_t row,
                 const screen_page& page, std::uint32_t colour) {
  const cursor_lines lines =
      cursor_shape(page_load(page.cursor_first_line), page_load(page.cursor_last_line), set.height_px);
  for (std::int32_t y = lines.first_line; y < lines.first_line + lines.count; ++y) {
    std::uint32_t* line =
        frame.pixels + (std::int64_t{row} * set.height_px + y) * frame.width + std::int64_t{column} * set.width_px;
    std::fill(line, line + set.width_px, colour);
  }
}

}  // namespace

void invalidate_text_renderer() { memory.previous_valid.store(false); }

void reset_text_renderer() {
  memory.saved_cells.clear();
  std::fill(std::begin(memory.saved_palette), std::end(memory.saved_palette), 0u);
  memory.saved_blink_phase = 0;
  memory.saved_cursor_phase = 0;
  memory.saved_cursor_column = -1;
  memory.saved_cursor_row = -1;
  memory.saved_cursor_shown = false;
  memory.previous_valid.store(false);
  memory.depends_on_phase.store(false);
  page_structure_changed.store(false);
}

namespace {

bool any_blinking_cell(const std::vector<std::uint16_t>& cells) {
  for (const std::uint16_t cell : cells) {
    if (cell & 0x8000) return true;
  }
  return false;
}

// What this build is to show besides the cells: the phases and the cursor.
struct build_view {
  std::int32_t blink_phase = 0;
  std::int32_t cursor_phase = 0;
  std::int32_t cursor_column = -1;  // 0-based cell of the cursor
  std::int32_t cursor_row = -1;
  bool cursor_shown = false;  // a cursor line is drawn in this picture
  bool blink_changed = false;
  bool cursor_phase_changed = false;
  bool cursor_moved = false;
};

build_view view_of(const screen_page& page) {
  build_view view;
  const std::int32_t phase = (display_tick.load() & display_tick_phase_mask) != 0 ? 1 : 0;
  view.blink_phase = phase;
  view.cursor_phase = phase;
  cursor_cell(page, &view.cursor_column, &view.cursor_row);
  view.cursor_shown = page_load(page.cursor_visible) != 0 && view.cursor_phase == 1;
  view.blink_changed = view.blink_phase != memory.saved_blink_phase;
  view.cursor_phase_changed = view.cursor_phase != memory.saved_cursor_phase;
  view.cursor_moved = view.cursor_column != memory.saved_cursor_column || view.cursor_row != memory.saved_cursor_row;
  return view;
}

// Whether this build may start from the last picture and redraw only what
// changed: not after a page-structure change (the page's storage may have
// been replaced), a change of the page's size or of its palette.
bool can_build_on_last_picture(std::size_t cell_count, const std::uint32_t* palette) {
  const bool page_structure_was_changed = page_structure_changed.exchange(false);
  bool incremental = memory.previous_valid.load() && !page_structure_was_changed;
  if (memory.saved_cells.size() != cell_count) {
    memory.saved_cells.assign(cell_count, 0);
    memory.snapshot.assign(cell_count, 0);
    incremental = false;
  }
  if (!incremental || std::memcmp(palette, memory.saved_palette, sizeof memory.saved_palette) != 0) {
    std::memcpy(memory.saved_palette, palette, sizeof memory.saved_palette);
    incremental = false;
  }
  return incremental;
}

// Reads every cell once, so that the whole build works from one moment of
// the page however the program thread prints meanwhile.
void take_snapshot(const screen_page& page, std::size_t cell_count) {
  for (std::size_t i = 0; i < cell_count; ++i) memory.snapshot[i] = cell_load(page, static_cast<std::uint32_t>(i));
}

void remember_view(const build_view& view) {
  memory.saved_blink_phase = view.blink_phase;
  memory.saved_cursor_phase = view.cursor_phase;
  memory.saved_cursor_column = view.cursor_column;
  memory.saved_cursor_row = view.cursor_row;
}

// An unchanged picture: no cell differs, and a phase turn or a cursor move
// shows nowhere (no blinking cell, no cursor drawn now or in the last
// picture). The view is remembered all the same; no cursor was drawn at the
// old position.
bool picture_unchanged(const build_view& view, bool cells_differ) {
  if (cells_differ) return false;
  if (!view.blink_changed && !view.cursor_phase_changed && !view.cursor_moved) return true;
  const bool cursor_shows_change =
      view.cursor_shown != memory.saved_cursor_shown || (view.cursor_shown && view.cursor_moved);
  if (cursor_shows_change || (view.blink_changed && any_blinking_cell(memory.snapshot))) return false;
  remember_view(view);
  return true;
}

// Brings the frame's pixels up to the newest finished picture; false when
// there is none of the frame's size, and the build must draw every cell.
// The frame still holds an older picture of its own: only the rows that
// changed since that one are copied (during command entry the clock's rows,
// not a megabyte a frame).
bool start_from_last_picture(display_frame& frame) {
  const display_frame* previous = newest_finished_frame(&frame);
  if (previous == nullptr) {
    show_alert("Text Screen Update: Failed to locate previous frame's data for comparison");
    return false;
  }
  if (previous->width != frame.width || previous->height != frame.height) return false;
  const std::size_t row_pixels = std::size_t(frame.width);
  pixel_rows stale{0, frame.height};  // all of them, unless the history says less
  pixel_rows changed;
  if (frame.picture_stamp != 0 && rows_changed_between(frame.picture_stamp, previous->stamp(), &changed)) {
    stale = {changed.first < 0 ? 0 : changed.first, changed.end > frame.height ? frame.height : changed.end};
  }
  frame.picture_stamp = 0;  // changed from here on
  if (!stale.empty()) {
    std::memcpy(frame.pixels + stale.first * row_pixels, previous->pixels + stale.first * row_pixels,
                (stale.end - stale.first) * row_pixels * 4);
  }
  return true;
}

// Draws the cells that differ from the last picture (every cell when not
// incremental) and returns the cell rows drawn, first and last (last < first
// when none).
pixel_rows draw_cells(display_frame& frame, const screen_page& page, const glyph_set& set, const std::uint32_t* palette,
                      const build_view& view, bool incremental) {
  const std::int32_t columns = page.width;
  const std::int32_t rows = page.height;
  std::int32_t first_drawn_row = rows;
  std::int32_t last_drawn_row = -1;
  std::size_t index = 0;
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t column = 0; column < columns; ++column, ++index) {
      const std::uint16_t cell = memory.snapshot[index];
      const std::uint16_t saved = memory.saved_cells[index];
      memory.saved_cells[index] = cell;
      const std::uint8_t character = cell & 0xFF;
      const std::uint8_t attribute = cell >> 8;
      const bool is_cursor_cell = column == view.cursor_column && row == view.cursor_row;
      const bool was_cursor_cell = column == memory.saved_cursor_column && row == memory.saved_cursor_row;
      if (incremental && cell == saved && !((attribute & 0x80) && view.blink_changed) &&
          !(is_cursor_cell && view.cursor_phase_changed) && !(view.cursor_moved && was_cursor_cell)) {
        continue;
      }
      cell_colours colours{palette[attribute & 15], palette[(attribute >> 4) & 7]};
      if ((attribute & 0x80) && view.blink_phase == 1) colours.foreground = colours.background;
      draw_glyph(frame, set, column, row, character, colours);
      if (row < first_drawn_row) first_drawn_row = row;
      last_drawn_row = row;
      if (view.cursor_shown && is_cursor_cell) draw_cursor(frame, set, column, row, page, palette[attribute & 15]);
    }
  }
  return {first_drawn_row, last_drawn_row + 1};
}

}  // namespace

text_build_result build_text_frame(display_frame& frame, const screen_page& page) {
  const glyph_set set = glyph_set_for_font(page.font_id);
  const std::size_t cell_count = static_cast<std::size_t>(page.width) * page.height;
  const std::uint32_t* palette = page.palette ? page.palette : default_palette_256;

  bool incremental = can_build_on_last_picture(cell_count, palette);
  take_snapshot(page, cell_count);
  memory.depends_on_phase.store(page_load(page.cursor_visible) != 0 || any_blinking_cell(memory.snapshot));
  const bool cells_differ =
      incremental && std::memcmp(memory.snapshot.data(), memory.saved_cells.data(), cell_count * 2) != 0;
  const build_view view = view_of(page);
  if (incremental && picture_unchanged(view, cells_differ)) return text_build_result::dropped;
  if (incremental) incremental = start_from_last_picture(frame);

  const pixel_rows cell_rows = draw_cells(frame, page, set, palette, view, incremental);
  // A full build owns every pixel row, including any below the last cell row.
  frame.changed_rows = incremental ? pixel_rows{cell_rows.first * set.height_px, cell_rows.end * set.height_px}
                                   : pixel_rows{0, frame.height};
  remember_view(view);
  memory.saved_cursor_shown = view.cursor_shown;
  memory.previous_valid.store(true);
  return text_build_result::finished;
}

bool text_picture_depends_on_phase() { return memory.depends_on_phase.load(); }

void note_picture_depends_on_phase(bool depends) { memory.depends_on_phase.store(depends); }
