/*
 * Builds the SGR sequence that sets a foreground and a background at a given colour depth.
 * append_colours writes exact RGB values, the index of the closest palette entry found by
 * searching the computed palette, or an ANSI code reached by reordering the PC colour's bits. The
 * functions keep no state between calls.
 */
#include "runtime/platform/terminal/terminal_colours.h"

#include <cstring>

namespace terminal {
namespace {

constexpr int cube_levels[6] = {0, 95, 135, 175, 215, 255};

// Takes 16 to 255 only, as a smaller index would make cube negative. Index 196 is cube 180, levels
// 5, 0, 0, so 0xFF0000; index 255 is grey 238.
std::uint32_t rgb_of_256(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  const int cube = index - 16;
  return static_cast<std::uint32_t>(cube_levels[cube / 36]) << 16 |
         static_cast<std::uint32_t>(cube_levels[cube / 6 % 6]) << 8 | static_cast<std::uint32_t>(cube_levels[cube % 6]);
}

int distance(std::uint32_t a, std::uint32_t b) {
  const int dr = int(a >> 16 & 255) - int(b >> 16 & 255);
  const int dg = int(a >> 8 & 255) - int(b >> 8 & 255);
  const int db = int(a & 255) - int(b & 255);
  return dr * dr + dg * dg + db * db;
}

void append_number(std::string* out, unsigned value) { *out += std::to_string(value); }

void append_rgb(std::string* out, std::uint32_t rgb) {
  append_number(out, rgb >> 16 & 255);
  *out += ';';
  append_number(out, rgb >> 8 & 255);
  *out += ';';
  append_number(out, rgb & 255);
}

}  // namespace

colour_depth colour_depth_of(const char* colorterm, int terminfo_colours) {
  if (colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
    return colour_depth::truecolor;
  return terminfo_colours >= 256 ? colour_depth::palette256 : colour_depth::ansi16;
}

int ansi_of_pc_colour(int pc_colour) {
  // Bits 0 and 2 trade places, bits 1 and 3 stay: PC 12 (bright red) becomes 9.
  return (pc_colour & 8) | (pc_colour & 1) << 2 | (pc_colour & 2) | (pc_colour & 4) >> 2;
}

int nearest_of_256(std::uint32_t rgb) {
  int best = 16;
  // A tie keeps the lower index, so a cube entry wins over an equally close grey.
  for (int index = 17; index < 256; ++index)
    if (distance(rgb_of_256(index), rgb) < distance(rgb_of_256(best), rgb)) best = index;
  return best;
}

void append_colours(std::string* out, colour_depth depth, int foreground, std::uint32_t foreground_rgb, int background,
                    std::uint32_t background_rgb) {
  *out += "\x1b[";
  switch (depth) {
    case colour_depth::truecolor:
      *out += "38;2;";
      append_rgb(out, foreground_rgb);
      *out += ";48;2;";
      append_rgb(out, background_rgb);
      break;
    case colour_depth::palette256:
      *out += "38;5;";
      append_number(out, static_cast<unsigned>(nearest_of_256(foreground_rgb)));
      *out += ";48;5;";
      append_number(out, static_cast<unsigned>(nearest_of_256(background_rgb)));
      break;
    case colour_depth::ansi16: {
      const int fg = ansi_of_pc_colour(foreground);
      const int bg = ansi_of_pc_colour(background);
      // Bright colours have their own code ranges: 9 gives 91 here and 101 as a background, while
      // 1 gives 31 and 41.
      append_number(out, static_cast<unsigned>(fg >= 8 ? 90 + fg - 8 : 30 + fg));
      *out += ';';
      append_number(out, static_cast<unsigned>(bg >= 8 ? 100 + bg - 8 : 40 + bg));
      break;
    }
  }
  *out += 'm';
}

}  // namespace terminal
