// What the terminfo database says of the terminal named by TERM. Kept
// apart: term.h defines macros (columns, lines, ...) that would clash with
// ordinary names elsewhere.
#include "runtime/platform/terminal/terminal_tty.h"

#include <curses.h>
#include <term.h>

namespace terminal {

int terminfo_colours() {
  int error = 0;
  if (setupterm(nullptr, output_fd(), &error) != OK) return 8;
  const int colours = tigetnum(const_cast<char*>("colors"));
  return colours > 0 ? colours : 8;
}

}  // namespace terminal
