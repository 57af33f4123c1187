// What the terminal shows, and the bytes that bring it there.
//
// The screen keeps the newest page handed over, a message box over it when
// one is open, and its copy of what the terminal shows now. compose writes
// only the cells in which the two differ (after invalidate, all of them),
// moving the terminal's cursor and changing its colours only where needed,
// with the terminal's cursor hidden meanwhile and put back at the page's
// cursor at the end. A terminal smaller than the page gets a one-line
// request to enlarge it instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/platform/page_cells.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/terminal/terminal_colours.h"

namespace terminal {

struct box_view {
  std::string caption;
  std::string text;
  platform::box_buttons buttons = platform::box_buttons::ok;
};

class screen {
 public:
  explicit screen(colour_depth depth) : depth_(depth) {}
  // The newest page (copied).
  void show(const platform::page_cells& page);
  // The box over the page, or none.
  void set_box(const box_view* box);
  // The terminal's size in cells; a change redraws everything.
  void set_terminal_size(int columns, int rows);
  // The terminal's contents are unknown: the next compose redraws it all.
  void invalidate() { known_ = false; }
  // Whether the page fits the terminal (a page not handed over yet fits).
  bool page_fits() const;
  // Appends the bytes that make the terminal show the page (nothing when
  // it does already).
  void compose(std::string* out);

 private:
  struct cell {
    char32_t character = U' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const cell&) const = default;
  };
  void lay_out(std::vector<cell>* target) const;
  void lay_out_box(std::vector<cell>* target) const;
  void compose_request(std::string* out);

  colour_depth depth_;
  bool have_page_ = false;
  int columns_ = 0, rows_ = 0;
  std::vector<platform::page_cell> page_;
  platform::page_cells view_;
  bool box_open_ = false;
  box_view box_;
  int terminal_columns_ = 80, terminal_rows_ = 25;

  // What the terminal is to show: compose's working copy, kept so that a
  // compose per frame allocates nothing.
  std::vector<cell> target_;

  // What the terminal shows.
  bool known_ = false;
  bool request_shown_ = false;
  std::vector<cell> shown_;
  std::uint32_t shown_rgb_[16] = {};
  int colours_ = -1;                          // foreground | background << 4 in force, -1 unknown
  int cursor_column_ = -1, cursor_row_ = -1;  // where the terminal's cursor is, -1 unknown
  bool cursor_visible_ = true;                // as far as we know
  int cursor_style_ = -1;
};

// Appends a Unicode character as UTF-8.
void append_utf8(std::string* out, char32_t character);

}  // namespace terminal
