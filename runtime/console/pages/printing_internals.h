// Helpers shared by printing and the screen operations.
//
// The display thread reads the print position, `parked` and the cells of the
// shown page while the program thread changes them, so every access to them
// here goes through page_load/page_store and cell_load/cell_store.
#pragma once

#include <cstdint>

#include "runtime/console/pages/pages.h"

inline std::int16_t row_of(const screen_page& page) { return page_load(page.at_row); }
inline std::int16_t column_of(const screen_page& page) { return page_load(page.at_column); }
inline std::uint8_t parked_of(const screen_page& page) { return page_load(page.parked); }
inline void set_row(screen_page& page, int row) { page_store(page.at_row, static_cast<std::int16_t>(row)); }
inline void set_column(screen_page& page, int column) { page_store(page.at_column, static_cast<std::int16_t>(column)); }
inline void set_parked(screen_page& page, std::uint8_t parked) { page_store(page.parked, parked); }

// The target page; the text screen is opened on first use when start-up has
// not opened it yet (as in tests that print without the runtime's start).
inline screen_page& target() {
  if (target_page == nullptr) open_text_screen();
  return *target_page;
}

// Index of the cell at a 1-based row and column.
inline std::uint32_t cell_index(const screen_page& page, int row, int column) {
  return static_cast<std::uint32_t>((row - 1) * page.width + (column - 1));
}

// Column 1 of the next row, scrolling the print window when that row is
// below it.
void advance_line(screen_page& page);
// Fills rows first_row..last_row (1-based, inclusive) with one cell value.
void fill_rows(screen_page& page, int first_row, int last_row, std::uint16_t cell);
