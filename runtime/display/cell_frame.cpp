// The cell build: a page's cells, palette, blink phase and cursor into a
// frame for a window that shows cells, in place of the text build's pixels.
//
// The picture ring, automatic display and display_now treat a cell frame as
// any other; a build that would show exactly what the newest finished frame
// shows is dropped, so that a window waiting for input gets a frame only
// when a cell, the blink of a blinking cell or the cursor changed.
#include <algorithm>

#include "runtime/base/control.h"
#include "runtime/console/pages/palettes.h"
#include "runtime/display/page_text_mirror.h"
#include "runtime/display/picture_ring.h"
#include "runtime/display/text_render.h"

namespace {

bool same_cell(const platform::page_cell& a, const platform::page_cell& b) {
  return a.code == b.code && a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

// Everything the window shows from the frame but the cells themselves.
bool same_view(const platform::page_cells& a, const platform::page_cells& b, bool any_blink) {
  return a.columns == b.columns && a.rows == b.rows && std::equal(a.rgb, a.rgb + 16, b.rgb) &&
         (!any_blink || a.blink_hidden == b.blink_hidden) && a.cursor_shown == b.cursor_shown &&
         a.cursor_column == b.cursor_column && a.cursor_row == b.cursor_row &&
         a.cursor_first_sixteenth == b.cursor_first_sixteenth && a.cursor_sixteenths == b.cursor_sixteenths;
}

}  // namespace

text_build_result build_cell_frame(display_frame& frame, const screen_page& page) {
  platform::page_cells& view = frame.cell_view;
  view = platform::page_cells{};
  view.columns = static_cast<std::int32_t>(page.width);
  view.rows = static_cast<std::int32_t>(page.height);
  const std::uint32_t* palette = page.palette ? page.palette : default_palette_256;
  for (int i = 0; i < 16; ++i) view.rgb[i] = palette[i] & 0xFFFFFF;
  view.blink_hidden = (display_tick.load() & display_tick_phase_mask) != 0;

  const std::size_t count = static_cast<std::size_t>(page.width) * page.height;
  frame.cells.resize(count);
  bool any_blink = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t value = cell_load(page, static_cast<std::uint32_t>(i));
    platform::page_cell& cell = frame.cells[i];
    cell.code = static_cast<std::uint8_t>(value & 0xFF);
    cell.unicode = cp437_unicode(cell.code);
    cell.foreground = static_cast<std::uint8_t>((value >> 8) & 15);
    cell.background = static_cast<std::uint8_t>((value >> 12) & 7);
    cell.blink = (value & 0x8000) != 0;
    any_blink = any_blink || cell.blink;
  }
  note_picture_depends_on_phase(any_blink);

  view.cursor_shown = page_load(page.cursor_visible) != 0;
  cursor_cell(page, &view.cursor_column, &view.cursor_row);
  const cursor_lines lines = cursor_shape(page_load(page.cursor_first_line), page_load(page.cursor_last_line), 16);
  view.cursor_first_sixteenth = lines.first_line;
  view.cursor_sixteenths = lines.count;
  if (lines.count == 0) view.cursor_shown = false;

  const display_frame* previous = newest_finished_frame(&frame);
  if (previous != nullptr && previous->cells.size() == count && same_view(previous->cell_view, view, any_blink) &&
      std::equal(frame.cells.begin(), frame.cells.end(), previous->cells.begin(), same_cell))
    return text_build_result::dropped;
  frame.changed_rows = {0, view.rows};
  return text_build_result::finished;
}
