// The screen operations on the target page: clearing, colours, the print
// position and cursor, the page width, and copying one page onto another.
// Each checks all of its arguments before it changes anything.
#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/errors.h"
#include "runtime/console/pages/page_table.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/pages/printing_internals.h"

namespace {

// Sets one cursor field on the page and, for a screen page, on every screen page.
void set_cursor_field(std::uint8_t screen_page::*field, std::uint8_t value) {
  // The target is written first, on its own, so a target that is not a screen page still gets the
  // value.
  page_store(target().*field, value);
  if ((target().page_flags & page_is_screen) == 0) return;
  for (std::uint32_t n = 0; n < pages.numbers; ++n) {
    if (pages.slot_of_number[n] != 0) page_store(page_in_slot(pages.slot_of_number[n])->*field, value);
  }
}

// The page named by a copy or width request; null (with error 5) for the
// negative numbers that would name images, which this runtime does not have.
screen_page* page_by_number(std::int32_t n) {
  // Tested before the cast below, which would turn -1 into page number 4294967295.
  if (n < 0) {
    raise_error(error_code::illegal_function_call);
    return nullptr;
  }
  // Asking for a number not used before creates that page, so even a width request can allocate
  // memory.
  return page_in_slot(page_for_number(static_cast<std::uint32_t>(n)));
}

}  // namespace

// Without a kind, the print window and the page's last row are cleared; kind 0 clears all rows and
// kind 2 the window only. Kind 1 fills nothing, but like the others it moves the print position to
// the top left of the window.
void clear_screen(std::int32_t kind, std::uint32_t fill, std::uint32_t given) {
  if (pending_error != 0) return;
  screen_page& page = target();
  // Without a fill the page's background colour is used. A given fill is checked against
  // value_mask, yet only its low three bits reach the attribute.
  if ((given & given_second) == 0) {
    fill = page.bg_colour;
  } else if (page.cell_bytes != 4 && fill > page.value_mask) {
    raise_error(error_code::illegal_function_call);
    return;
  }
  bool kind_given = (given & given_first) != 0;
  if (kind_given && (kind < 0 || kind > 2)) {
    raise_error(error_code::illegal_function_call);
    return;
  }
  // Comes after both argument checks, so a refused call leaves the print position alone.
  set_row(page, page.window_top);
  set_column(page, 1);
  // Packed as in current_attribute, but with the fill as background: foreground 14 on fill 1 gives
  // 14 + 16 = 30, and foreground 30 gives 158 because its bit 16 becomes the top bit.
  auto attribute = static_cast<std::uint8_t>((page.fg_colour & 15) + (fill & 7) * 16 + (page.fg_colour & 16) * 8);
  std::uint16_t blank = make_cell(' ', attribute);
  if (!kind_given) {
    fill_rows(page, page.window_top, page.window_bottom, blank);
    // On a 25-row page the window ends at row 24, so row 25 needs this separate fill.
    if (page.window_bottom < page.height) fill_rows(page, page.height, page.height, blank);
  } else if (kind == 0) {
    fill_rows(page, 1, page.height, blank);
  } else if (kind == 2) {
    fill_rows(page, page.window_top, page.window_bottom, blank);
  }
  note_page_changed();
}

// Changes only the colours whose bits are set in given. Cells already on the page keep their
// attributes; the new colours apply to what is written later.
void set_colours(std::uint32_t foreground, std::uint32_t background, std::uint32_t, std::uint32_t given) {
  if (pending_error != 0 || given == 0) return;
  bool fg_given = (given & given_first) != 0;
  bool bg_given = (given & given_second) != 0;
  if ((fg_given && foreground > 31) || (bg_given && background > 15)) {
    raise_error(error_code::illegal_function_call);
    return;
  }
  if (fg_given) target().fg_colour = foreground;
  // Backgrounds 8 to 15 are accepted but stored as 0 to 7, so 12 becomes 4.
  if (bg_given) target().bg_colour = background & 7;
}

// An argument whose bit is missing from given is neither checked nor used, so callers may pass
// anything there.
void set_cursor_position(std::int32_t row, std::int32_t column, std::int32_t visible, std::int32_t first_line,
                         std::int32_t last_line, std::uint32_t given) {
  if (pending_error != 0) return;
  screen_page& page = target();
  bool row_given = (given & given_first) != 0;
  bool column_given = (given & given_second) != 0;
  bool bad = false;
  // Rows below the print window other than the page's last row are refused;
  // this runtime has no 50-row screen to switch to.
  if (row_given) bad |= row < page.window_top || (row > page.window_bottom && row != page.height);
  if (column_given) bad |= column < 1 || column > page.width;
  if (given & given_third) bad |= visible != 0 && visible != 1;
  if (given & given_fourth) bad |= first_line < 0 || first_line > 31;
  if (given & given_fifth) bad |= last_line < 0 || last_line > 31;
  if (bad) {
    raise_error(error_code::illegal_function_call);
    return;
  }
  // An explicit position ends the parked state; otherwise the next print would first advance a
  // line and miss the requested place.
  if (row_given) {
    set_row(page, row);
    set_parked(page, 0);
  }
  if (column_given) {
    set_column(page, column);
    set_parked(page, 0);
  }
  // A call that gives no position leaves the page parked. The value 2 is still nonzero, which is
  // what print_string and the cursor queries test.
  if (!row_given && !column_given && parked_of(page) != 0) set_parked(page, 2);
  if (given & given_third) set_cursor_field(&screen_page::cursor_visible, visible != 0 ? 1 : 0);
  if (given & given_fourth) set_cursor_field(&screen_page::cursor_first_line, static_cast<std::uint8_t>(first_line));
  if (given & given_fifth) set_cursor_field(&screen_page::cursor_last_line, static_cast<std::uint8_t>(last_line));
  note_page_changed();
}

// While the page is parked this reports the row where the next non-empty print will start, not the
// stored one. Parked in row 10 it gives 11; in row 24 of a window ending there it gives 24,
// because that print scrolls.
std::int32_t cursor_row() {
  const screen_page& page = target();
  std::int32_t row = row_of(page);
  if (parked_of(page) == 0) return row;
  return row + 1 <= page.window_bottom ? row + 1 : page.window_bottom;
}

// Column 1 while parked, matching the line advance that the next non-empty print makes first.
std::int32_t cursor_column(std::int32_t) {
  const screen_page& page = target();
  return parked_of(page) != 0 ? 1 : column_of(page);
}

// With given 0 the page argument is ignored and the target's width is returned. The result is 0
// when an error is pending or the number is negative.
std::int32_t page_width(std::int32_t page, std::int32_t given) {
  if (pending_error != 0) return 0;
  if (given == 0) return target().width;
  const screen_page* named = page_by_number(page);
  return named == nullptr ? 0 : named->width;
}

void copy_page(std::int32_t from, std::int32_t to) {
  if (pending_error != 0) return;
  // Both numbers are checked before either lookup, so a bad one does not leave the other page
  // newly created, and the pointers below are not null.
  if (from < 0 || to < 0) {
    raise_error(error_code::illegal_function_call);
    return;
  }
  screen_page* source = page_by_number(from);
  screen_page* destination = page_by_number(to);
  if (source == destination) return;
  // The copy uses one index for both pages, so differing sizes would misplace cells or run past
  // the smaller buffer.
  if (source->cell_bytes != destination->cell_bytes || source->height != destination->height ||
      source->width != destination->width) {
    raise_error(error_code::illegal_function_call);
    return;
  }
  std::uint32_t cells = std::uint32_t{source->width} * source->height;
  // Only cells are copied; the destination keeps its own print position, colours, cursor and
  // palette.
  for (std::uint32_t i = 0; i < cells; ++i) cell_store(*destination, i, cell_load(*source, i));
  note_page_changed();
}
