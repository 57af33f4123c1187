// The text build: a page's cells into a frame's pixels, redrawing only what
// changed since the last finished picture.
#include "runtime/display/text_render.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <vector>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/console/pages/palettes.h"
#include "runtime/display/display.h"
#include "runtime/display/frame_ring.h"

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
  const std::uint8_t* glyph =
      set.pixels + (std::int32_t{character} * set.table_height_px + set.first_row) * 8;
  std::uint32_t* line = frame.pixels + std::int64_t{row} * set.height_px * frame.width +
                        std::int64_t{column} * set.width_px;
  const std::uint32_t difference = colours.foreground ^ colours.background;
  for (std::int32_t y = 0; y < set.height_px; ++y, glyph += 8, line += frame.width) {
    // Whole rows through locals, so that the stores need not be ordered
    // against the table reads and a row goes out in a few wide moves.
    std::uint32_t pixels[8];
    std::memcpy(pixels, row_masks.masks[row_pattern(glyph)], sizeof pixels);
    for (auto& pixel : pixels) pixel = colours.background ^ (difference & pixel);
    if (set.doubled) {
      for (int x = 0; x < 8; ++x) line[2 * x] = line[2 * x + 1] = pixels[x];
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
    std::uint32_t* line = frame.pixels + (std::int64_t{row} * set.height_px + y) * frame.width +
                          std::int64_t{column} * set.width_px;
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
  page_structure_changed.store(false);
}

namespace {

bool any_blinking_cell(const std::vector<std::uint16_t>& cells) {
  for (const std::uint16_t cell : cells) {
    if (cell & 0x8000) return true;
  }
  return false;
}

}  // namespace

text_build_result build_text_frame(display_frame& frame, const screen_page& page) {
  const glyph_set set = glyph_set_for_font(page.font_id);
  const std::int32_t columns = page.width;
  const std::int32_t rows = page.height;
  const std::size_t cell_count = static_cast<std::size_t>(columns) * rows;
  const std::uint32_t* palette = page.palette ? page.palette : default_palette_256;

  // A page-structure change may have replaced the page's storage: the
  // previous frame's cells then say nothing about this one.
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

  for (std::size_t i = 0; i < cell_count; ++i) {
    memory.snapshot[i] = cell_load(page, static_cast<std::uint32_t>(i));
  }
  const bool cells_differ =
      incremental && std::memcmp(memory.snapshot.data(), memory.saved_cells.data(), cell_count * 2) != 0;

  const std::int32_t phase = (display_tick.load() & display_tick_phase_mask) != 0 ? 1 : 0;
  const std::int32_t blink_phase = phase;
  const std::int32_t cursor_phase = phase;
  std::int32_t cursor_column = page_load(page.at_column) - 1;
  std::int32_t cursor_row = page_load(page.at_row) - 1;
  if (page_load(page.parked) == 2 && cursor_row != rows - 1) {
    cursor_column = 0;
    ++cursor_row;
  }

  const bool blink_changed = blink_phase != memory.saved_blink_phase;
  const bool cursor_phase_changed = cursor_phase != memory.saved_cursor_phase;
  const bool cursor_moved =
      cursor_column != memory.saved_cursor_column || cursor_row != memory.saved_cursor_row;
  if (incremental && !cells_differ && !blink_changed && !cursor_phase_changed && !cursor_moved) {
    return text_build_result::dropped;
  }
  // A phase change or a cursor move that shows nowhere (no blinking cell, no
  // cursor drawn now or in the last picture) leaves every pixel as it is: the
  // build is dropped too, so a still page costs no repaint. The new phases
  // and position are remembered; no cursor was drawn at the old position.
  const bool cursor_shown = page_load(page.cursor_visible) != 0 && cursor_phase == 1;
  const bool cursor_shows_change = cursor_shown != memory.saved_cursor_shown || (cursor_shown && cursor_moved);
  if (incremental && !cells_differ && !cursor_shows_change && !(blink_changed && any_blinking_cell(memory.snapshot))) {
    memory.saved_blink_phase = blink_phase;
    memory.saved_cursor_phase = cursor_phase;
    memory.saved_cursor_column = cursor_column;
    memory.saved_cursor_row = cursor_row;
    return text_build_result::dropped;
  }

  if (incremental) {
    const display_frame* previous = newest_finished_frame(&frame);
    if (previous == nullptr) {
      show_alert("Text Screen Update: Failed to locate previous frame's data for comparison");
      incremental = false;
    } else if (previous->width != frame.width || previous->height != frame.height) {
      incremental = false;
    } else {
      std::memcpy(frame.pixels, previous->pixels, std::size_t(frame.width) * frame.height * 4);
    }
  }

  // The cell rows drawn, as pixel rows of the frame.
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
      const bool is_cursor_cell = column == cursor_column && row == cursor_row;
      if (incremental && cell == saved && !((attribute & 0x80) && blink_changed) &&
          !(is_cursor_cell && cursor_phase_changed) &&
          !(cursor_moved && column == memory.saved_cursor_column && row == memory.saved_cursor_row)) {
        continue;
      }
      cell_colours colours{palette[attribute & 15], palette[(attribute >> 4) & 7]};
      if ((attribute & 0x80) && blink_phase == 1) colours.foreground = colours.background;
      draw_glyph(frame, set, column, row, character, colours);
      if (row < first_drawn_row) first_drawn_row = row;
      last_drawn_row = row;
      if (cursor_shown && is_cursor_cell) draw_cursor(frame, set, column, row, page, palette[attribute & 15]);
    }
  }

  // A full build owns every pixel row, including any below the last cell row.
  frame.changed_rows = incremental ? pixel_rows{first_drawn_row * set.height_px, (last_drawn_row + 1) * set.height_px}
                                   : pixel_rows{0, frame.height};
  memory.saved_blink_phase = blink_phase;
  memory.saved_cursor_phase = cursor_phase;
  memory.saved_cursor_column = cursor_column;
  memory.saved_cursor_row = cursor_row;
  memory.saved_cursor_shown = cursor_shown;
  memory.previous_valid.store(true);
  return text_build_result::finished;
}
