// Shows a test page in the terminal through the terminal back end's own
// screen and colour choice (COLORTERM and the terminfo entry of TERM): rows
// 1-16 each in one of the sixteen PC colours on the next background, rows
// 17-24 every code page 437 character (32 a row), then waits to be read.
//   colour_page_program
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/console/pages/palettes.h"
#include "runtime/display/page_text_mirror.h"
#include "runtime/platform/terminal/terminal_screen.h"
#include "runtime/platform/terminal/terminal_tty.h"

int main() {
  std::string why_not;
  if (!terminal::open_terminal(&why_not)) {
    std::fprintf(stderr, "%s\n", why_not.c_str());
    return 1;
  }
  const terminal::colour_depth depth =
      terminal::colour_depth_of(std::getenv("COLORTERM"), terminal::terminfo_colours());
  std::vector<platform::page_cell> cells(80 * 25);
  for (int row = 0; row < 16; ++row)
    for (int column = 0; column < 80; ++column) {
      platform::page_cell& cell = cells[row * 80 + column];
      cell.code = static_cast<std::uint8_t>('A' + row);
      cell.unicode = static_cast<char16_t>(cell.code);
      cell.foreground = static_cast<std::uint8_t>(row);
      cell.background = static_cast<std::uint8_t>((row + 1) % 8);
    }
  for (int code = 0; code < 256; ++code) {
    platform::page_cell& cell = cells[(16 + code / 32) * 80 + code % 32];
    cell.code = static_cast<std::uint8_t>(code);
    cell.unicode = cp437_unicode(cell.code);
  }
  platform::page_cells page;
  page.columns = 80;
  page.rows = 25;
  page.cells = cells.data();
  for (int i = 0; i < 16; ++i) page.rgb[i] = default_palette_256[i] & 0xFFFFFF;
  terminal::screen screen(depth);
  screen.show(page);
  std::string out;
  screen.compose(&out);
  const char* names[] = {"16", "256", "24-bit"};
  out += "\x1b[25;1H\x1b[0mdepth " + std::string(names[static_cast<int>(depth)]);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  pause();
}
