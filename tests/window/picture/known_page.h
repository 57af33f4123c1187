// The pages the picture program shows, written cell by cell: every code
// 0-255 (control codes included) in many colour pairs, never blinking. The
// second page is the first with its attributes turned round, shown after
// the program has changed the page.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<std::uint16_t> known_page_cells(int version) {
  std::vector<std::uint16_t> cells(80 * 25);
  for (int i = 0; i < 80 * 25; ++i) {
    const int character = i % 256;
    int attribute = (i / 256 * 19 + i / 80 * 5 + i) & 0x7F;
    if (version == 2) attribute = (attribute * 3 + 0x21) & 0x7F;
    cells[i] = static_cast<std::uint16_t>(character | attribute << 8);
  }
  return cells;
}
