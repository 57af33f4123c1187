// The cursor's pixel lines from the page's first and last cursor line.
//
// The shapes follow the text-mode cursor of a VGA card emulated at any glyph
// height: small line numbers are taken literally near the top, larger ones
// are placed from the bottom line upwards, and a wide range becomes the
// lower half of the cell.
#include <algorithm>

#include "runtime/display/text_render.h"

namespace {

// Lines downwards from `top`, n of them (n < 0: to the end of the cell);
// nothing when top lies outside the cell.
cursor_lines down_from(std::int32_t top, std::int32_t n, std::int32_t height) {
  if (top < 0 || top >= height) return {};
  const std::int32_t room = height - top;
  return {top, n < 0 ? room : std::min(n, room)};
}

// n lines ending at `bottom`, going upwards.
cursor_lines up_from(std::int32_t bottom, std::int32_t n) {
  const std::int32_t top = std::max(0, bottom - n + 1);
  return {top, bottom - top + 1};
}

}  // namespace

cursor_lines cursor_shape(std::int32_t s, std::int32_t e, std::int32_t h) {
  constexpr std::int32_t to_end = -1;
  // The 8 x 16 set keeps its bottom line one above the cell's last line.
  const std::int32_t bottom = (h - 1 == 15) ? 14 : h - 1;
  if (e == 0) return s == 0 ? down_from(0, 1, h) : cursor_lines{};
  if (e < s) return down_from(e, to_end, h);
  if (s == e) return s <= 3 ? down_from(s, 1, h) : up_from(bottom, 1);
  if (s <= 1) return e <= 3 ? down_from(s, e - s + 1, h) : down_from(s, to_end, h);
  if (s == 2) {
    if (e == 3) return down_from(2, 2, h);
    if (e == 4) return up_from(bottom, 3);
    return down_from(2, to_end, h);
  }
  if (e == s + 1) return up_from(bottom, 2);
  if (e == s + 2) return up_from(bottom, 3);
  return up_from(h - 1, h / 2);
}

void cursor_cell(const screen_page& page, std::int32_t* column, std::int32_t* row) {
  *column = page_load(page.at_column) - 1;
  *row = page_load(page.at_row) - 1;
  // A parked print position shows its cursor at the start of the next row.
  if (page_load(page.parked) == 2 && *row != static_cast<std::int32_t>(page.height) - 1) {
    *column = 0;
    ++*row;
  }
}
