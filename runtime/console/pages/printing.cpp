// Printing on the target page: writing bytes at the print position with
// wrapping, control characters and scrolling of the print window.
//
// A print that ends exactly in the last column without a line end "parks":
// the position stays in that column and the next non-empty print starts on
// the next row, so that an 80-character line does not leave an empty row.
#include "runtime/console/pages/printing.h"

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/console/pages/printing_internals.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/platform/platform.h"

namespace {

constexpr int bell_pause_ms = 250;

void write_byte(screen_page& page, std::uint8_t byte) {
  int row = row_of(page);
  int column = column_of(page);
  if (row >= 1 && row <= page.height && column >= 1 && column <= page.width) {
    cell_store(page, cell_index(page, row, column), make_cell(byte, current_attribute(page)));
  }
  set_column(page, column + 1);
}

// Cursor-movement and other control bytes; false for a byte printed as a glyph.
bool control_byte(screen_page& page, std::uint8_t byte) {
  int row = row_of(page);
  int column = column_of(page);
  switch (byte) {
    case 28:  // right
      if (row < page.window_bottom || column < page.width) {
        if (column + 1 > page.width) {
          set_row(page, row + 1);
          set_column(page, 1);
        } else {
          set_column(page, column + 1);
        }
      }
      return true;
    case 29:  // left
      if ((row != page.window_top && row <= page.window_bottom) || column != 1) {
        if (column > 1) {
          set_column(page, column - 1);
        } else if (row > 1) {
          set_row(page, row - 1);
          set_column(page, page.width);
        }
      }
      return true;
    case 30:  // up
      if (page.window_top < row && row <= page.window_bottom) set_row(page, row - 1);
      return true;
    case 31:  // down
      if (page.window_top <= row && row < page.window_bottom) set_row(page, row + 1);
      return true;
    case 12:
      clear_screen(0, 0, 0);
      return true;
    case 11:
      set_column(page, 1);
      set_row(page, page.window_top);
      return true;
    case 7:
      platform::sleep_ms(bell_pause_ms);
      return true;
    case 10:
    case 13:
      advance_line(page);
      return true;
    default:
      return false;
  }
}

}  // namespace

void fill_rows(screen_page& page, int first_row, int last_row, std::uint16_t cell) {
  for (int row = first_row; row <= last_row; ++row) {
    if (row < 1 || row > page.height) continue;
    for (int column = 1; column <= page.width; ++column) cell_store(page, cell_index(page, row, column), cell);
  }
}

void advance_line(screen_page& page) {
  int row = row_of(page) + 1;
  set_column(page, 1);
  if (row <= page.window_bottom) {
    set_row(page, row);
    return;
  }
  // Scroll the print window up by one row; rows outside it stay.
  int top = page.window_top;
  int bottom = page.window_bottom;
  for (int r = top; r < bottom; ++r) {
    for (int column = 1; column <= page.width; ++column) {
      cell_store(page, cell_index(page, r, column), cell_load(page, cell_index(page, r + 1, column)));
    }
  }
  fill_rows(page, bottom, bottom, make_cell(' ', current_attribute(page)));
  set_row(page, bottom);
}

void new_line() {
  if (pending_error != 0) return;
  advance_line(target());
  note_page_changed();
}

void print_string(const string_desc* s, std::int32_t end_line) {
  if (pending_error != 0) return;
  screen_page& page = target();
  std::int32_t length = s == nullptr ? 0 : s->length;
  if (parked_of(page) != 0) {
    if (length > 0) {
      set_parked(page, 0);
      advance_line(page);
    } else if (end_line != 0) {
      set_parked(page, 0);
    }
  }
  bool wrapped = false;
  for (std::int32_t i = 0; i < length; ++i) {
    std::uint8_t byte = s->data[i];
    if (byte != 9 && control_byte(page, byte)) {
      wrapped = false;
      continue;
    }
    bool last_byte = i + 1 == length;
    // A tab is a space, repeated until the next column of the form 8k + 1.
    bool again = true;
    while (again) {
      again = byte == 9 && (column_of(page) & 7) != 0;
      write_byte(page, byte == 9 ? ' ' : byte);
      wrapped = false;
      if (column_of(page) > page.width) {
        if (end_line != 0 || !last_byte) {
          advance_line(page);
          wrapped = true;
        } else {
          set_column(page, page.width);
          set_parked(page, 1);
        }
      }
    }
  }
  if (end_line != 0 && !wrapped) advance_line(page);
  note_page_changed();
}

void wrap_before_print(const string_desc* s) {
  if (pending_error != 0) return;
  screen_page& page = target();
  if (parked_of(page) != 0 || column_of(page) == 1) return;
  std::int64_t length = s == nullptr ? 0 : s->length;
  if (column_of(page) + length - 1 > page.width) {
    advance_line(page);
    note_page_changed();
  }
}
