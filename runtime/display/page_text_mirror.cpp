#include "runtime/display/page_text_mirror.h"

#include <cstdint>
#include <vector>

#include "runtime/console/pages/pages.h"
#include "runtime/platform/platform.h"

namespace {

// Code page 437 in Unicode; 0 and 255 (blank glyphs) read as spaces.
constexpr char16_t cp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x0020};

void append_utf8(std::string& out, char16_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// What the last hand-over gave, and for each row the number of hand-overs
// in a row, up to the last, that changed it (0: the last did not). Never
// destroyed: the display thread may still be building a frame when another
// thread ends the process and runs the static destructors.
struct mirror_state {
  std::string text;
  std::vector<std::string> rows;
  std::vector<int> changes_in_a_row;
  std::vector<std::uint8_t> ticking;
};
mirror_state& last = *new mirror_state;

// Whether the new text of a row covers the same columns as the old one
// (rows come without trailing spaces): digits of a clock redrawn, not a
// text written on (typed, or caught half-printed by a frame) or replaced.
bool rewritten_in_place(const std::string& old_text, const std::string& new_text) {
  return old_text.size() == new_text.size() && old_text.find_first_not_of(' ') == new_text.find_first_not_of(' ');
}

std::vector<std::string> split_rows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    rows.push_back(text.substr(start, end - start));
  return rows;
}

}  // namespace

std::string page_text_utf8(const screen_page& page) {
  std::string text;
  text.reserve(static_cast<std::size_t>(page.width + 1) * page.height);
  for (std::uint32_t row = 0; row < page.height; ++row) {
    const std::size_t row_start = text.size();
    std::size_t kept = row_start;  // end of the row without trailing spaces
    for (std::uint32_t column = 0; column < page.width; ++column) {
      const auto character = static_cast<std::uint8_t>(cell_load(page, row * page.width + column) & 0xFF);
      append_utf8(text, cp437[character]);
      if (cp437[character] != u' ') kept = text.size();
    }
    text.resize(kept);
    text.push_back('\n');
  }
  return text;
}

void mirror_page_text(const screen_page& page) {
  std::string text = page_text_utf8(page);
  if (text == last.text) return;
  std::vector<std::string> rows = split_rows(text);
  const std::size_t count = rows.size();
  // A page of another height counts as changed everywhere.
  const bool same_height = last.rows.size() == count;
  if (!same_height) last.changes_in_a_row.assign(count, 0);
  int changed_rows = 0;
  for (std::size_t row = 0; row < count; ++row)
    if (!same_height || rows[row] != last.rows[row]) ++changed_rows;
  const bool new_page = same_height && changed_rows >= new_page_rows;
  last.ticking.assign(count, 0);
  for (std::size_t row = 0; row < count; ++row) {
    int& changes = last.changes_in_a_row[row];
    const bool comparable = same_height && !new_page;
    if (comparable && rows[row] == last.rows[row]) {
      changes = 0;
    } else if (comparable && rewritten_in_place(last.rows[row], rows[row])) {
      ++changes;
    } else {
      changes = 1;  // a new page, other text, or text being written on: no tick
    }
    last.ticking[row] = changes >= 2 ? 1 : 0;
  }
  last.text = std::move(text);
  last.rows = std::move(rows);
  platform::window_mirror_text(last.text.c_str(), last.ticking);
}

char16_t cp437_unicode(std::uint8_t code) { return cp437[code]; }

void reset_page_text_mirror() {
  last.text.clear();
  last.rows.clear();
  last.changes_in_a_row.clear();
  last.ticking.clear();
}
