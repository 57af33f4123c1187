/*
 * Draws a page of character cells in the terminal, sending only what changed. show, set_box and
 * set_terminal_size record the wanted state; compose lays out the page with the box over it,
 * compares the result with shown_ and appends escape sequences for the cells that differ. shown_,
 * colours_ and the cursor fields model the terminal as it stands after the bytes appended so far,
 * so the output has to reach it whole and in order. Clearing known_ gives up that model and forces
 * a full redraw. While the terminal is too small, a request to enlarge it replaces the page.
 */
#include "runtime/platform/terminal/terminal_screen.h"

#include <algorithm>
#include <cstring>

namespace terminal {
namespace {

// The box's colours: black on light grey, its caption bar white on blue.
constexpr std::uint8_t box_text = 0, box_face = 7, caption_text = 15, caption_face = 1;
// Lies beyond the Unicode range, so no real character compares equal to it.
constexpr char32_t unknown_character = 0xFFFFFFFF;

void append_number(std::string* out, int value) { *out += std::to_string(value); }

// Splits at newlines, then breaks long lines at the last space that fits. At width 5, "hello
// world" has its space at index 5 and becomes "hello" and "world".
std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <= an empty text still gives one empty line, and a trailing newline gives an empty last
  // line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (static_cast<int>(line.size()) > width) {
      std::size_t cut = line.rfind(' ', static_cast<std::size_t>(width));
      // Without a usable space the word is cut at the width. lay_out_box passes at least 6, so
      // each turn shortens the line.
      if (cut == std::string::npos || cut == 0) cut = static_cast<std::size_t>(width);
      lines.push_back(line.substr(0, cut));
      line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

// The box edge U+2550 takes the three-byte branch and becomes E2 95 90.
void append_utf8(std::string* out, char32_t c) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void screen::show(const platform::page_cells& page) {
  view_ = page;
  // The cells are copied into page_, so the caller's pointer is not kept; view_ still supplies the
  // palette, blink phase and cursor.
  view_.cells = nullptr;
  page_.assign(page.cells, page.cells + static_cast<std::size_t>(page.columns) * page.rows);
  // shown_ is indexed by row * columns_, so a new page size makes the old contents meaningless.
  if (!have_page_ || page.columns != columns_ || page.rows != rows_) known_ = false;
  have_page_ = true;
  columns_ = page.columns;
  rows_ = page.rows;
}

void screen::set_box(const box_view* box) {
  box_open_ = box != nullptr;
  if (box) box_ = *box;
}

void screen::set_terminal_size(int columns, int rows) {
  if (columns == terminal_columns_ && rows == terminal_rows_) return;
  terminal_columns_ = columns;
  terminal_rows_ = rows;
  // A resize may have moved or cut what the terminal shows.
  known_ = false;
}

// Before the first page there is nothing to fit, so no request is made.
bool screen::page_fits() const { return !have_page_ || (terminal_columns_ >= columns_ && terminal_rows_ >= rows_); }

void screen::lay_out(std::vector<cell>* target) const {
  target->resize(page_.size());
  for (std::size_t i = 0; i < page_.size(); ++i) {
    const platform::page_cell& from = page_[i];
    cell& to = (*target)[i];
    // A blinking cell in its hidden phase becomes a space in its own colours, so each change of
    // phase shows up as an ordinary cell difference.
    to.character = from.blink && view_.blink_hidden ? U' ' : from.unicode;
    to.foreground = from.foreground;
    to.background = from.background;
  }
  if (box_open_) lay_out_box(target);
}

void screen::lay_out_box(std::vector<cell>* target) const {
  const char* buttons = box_.buttons == platform::box_buttons::ok ? "[ OK ]" : "[ Yes ]   [ No ]";
  // Leaves four columns for the frame and its padding and one free on each side: 80 columns allow
  // 74 of text in a box of 78.
  const int inner_limit = std::max(10, columns_ - 6);
  int inner = static_cast<int>(std::max(std::strlen(buttons), box_.caption.size()));
  for (const std::string& line : wrap(box_.text, inner_limit)) inner = std::max(inner, static_cast<int>(line.size()));
  inner = std::min(inner, inner_limit);
  const std::vector<std::string> lines = wrap(box_.text, inner);
  const int width = inner + 4;
  // The six extra rows are the two edges, the caption, the buttons and a blank row on either side
  // of the text.
  const int height = std::min(rows_, static_cast<int>(lines.size()) + 6);
  const int left = (columns_ - width) / 2, top = (rows_ - height) / 2;
  auto put = [&](int row, int column, char32_t character, std::uint8_t foreground, std::uint8_t background) {
    // On a page smaller than the box, left can be negative; whatever falls outside the page is
    // dropped here.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
    (*target)[static_cast<std::size_t>(row) * columns_ + column] = {character, foreground, background};
  };
  auto put_text = [&](int row, int column, const std::string& text, std::uint8_t foreground, std::uint8_t background) {
    for (std::size_t i = 0; i < text.size(); ++i)
      put(row, column + static_cast<int>(i), static_cast<unsigned char>(text[i]), foreground, background);
  };
  for (int row = top; row < top + height; ++row)
    for (int column = left; column < left + width; ++column) {
      char32_t edge = U' ';
      const bool first_row = row == top, last_row = row == top + height - 1;
      const bool first_column = column == left, last_column = column == left + width - 1;
      // The tests below override one another in order, so the corners, which match both a row and
      // a column test, must come last.
      if (first_row || last_row) edge = U'\u2550';
      if (first_column || last_column) edge = U'\u2551';
      if (first_row && first_column) edge = U'\u2554';
      if (first_row && last_column) edge = U'\u2557';
      if (last_row && first_column) edge = U'\u255A';
      if (last_row && last_column) edge = U'\u255D';
      const bool caption_row = row == top + 1 && !first_column && !last_column;
      put(row, column, edge, caption_row ? caption_text : box_text, caption_row ? caption_face : box_face);
    }
  put_text(top + 1, left + 2, box_.caption.substr(0, static_cast<std::size_t>(inner)), caption_text, caption_face);
  // Lines that would run into the buttons are left out: a height of 10 has room for five, in rows
  // top + 3 to top + 7.
  for (std::size_t i = 0; i < lines.size() && top + 3 + static_cast<int>(i) < top + height - 2; ++i)
    put_text(top + 3 + static_cast<int>(i), left + 2, lines[i], box_text, box_face);
  const int buttons_width = static_cast<int>(std::strlen(buttons));
  put_text(top + height - 2, left + (width - buttons_width) / 2, buttons, box_text, box_face);
}

void screen::compose_request(std::string* out) {
  // A change of either size clears known_, so a request still marked as shown has the right
  // numbers.
  if (request_shown_ && known_) return;
  std::string text = "Please make the terminal at least " + std::to_string(columns_) + " x " + std::to_string(rows_) +
                     " (it is " + std::to_string(terminal_columns_) + " x " + std::to_string(terminal_rows_) + ").";
  // Cut to one row, so that it does not wrap.
  if (static_cast<int>(text.size()) > terminal_columns_)
    text.resize(static_cast<std::size_t>(std::max(0, terminal_columns_)));
  *out += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
  *out += text;
  request_shown_ = true;
  known_ = true;
  shown_.clear();
  // -1 matches no real colour or position, so nothing later relies on what was set before the
  // clearing.
  colours_ = -1;
  cursor_column_ = cursor_row_ = -1;
  cursor_visible_ = false;
}

void screen::compose(std::string* out) {
  if (!have_page_) return;
  if (!page_fits()) {
    compose_request(out);
    return;
  }
  std::vector<cell>& target = target_;
  lay_out(&target);
  const std::size_t start = out->size();
  // shown_ holds colour numbers, not RGB values, so a new palette changes the look of cells that
  // compare equal and needs a full redraw.
  if (!known_ || request_shown_ || shown_.size() != target.size() ||
      !std::equal(std::begin(shown_rgb_), std::end(shown_rgb_), std::begin(view_.rgb))) {
    *out += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
    cursor_visible_ = false;
    colours_ = -1;
    // The sequence above left the cursor at the top left, so drawing can start there without a
    // move.
    cursor_column_ = cursor_row_ = 0;
    // No wanted cell should match this, so blanks are written too and get their background.
    shown_.assign(target.size(), cell{unknown_character, 0, 0});
    std::copy(std::begin(view_.rgb), std::end(view_.rgb), std::begin(shown_rgb_));
    known_ = true;
    request_shown_ = false;
  }
  bool drew = false;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const std::size_t index = static_cast<std::size_t>(row) * columns_ + column;
      const cell& want = target[index];
      if (shown_[index] == want) continue;
      // Hidden before the first changed cell, so that the cursor is not seen running along with
      // the drawing.
      if (!drew && cursor_visible_) {
        *out += "\x1b[?25l";
        cursor_visible_ = false;
      }
      drew = true;
      // Writing a character moves the cursor on by one, so a run of changed cells needs a single
      // move.
      if (cursor_row_ != row || cursor_column_ != column) {
        *out += "\x1b[";
        append_number(out, row + 1);
        *out += ';';
        append_number(out, column + 1);
        *out += 'H';
      }
      // Both colours in one number, for a single comparison: 15 on 1 is 31.
      const int colours = want.foreground | want.background << 4;
      if (colours != colours_) {
        append_colours(out, depth_, want.foreground, view_.rgb[want.foreground], want.background,
                       view_.rgb[want.background]);
        colours_ = colours;
      }
      append_utf8(out, want.character);
      shown_[index] = want;
      cursor_row_ = row;
      // After the terminal's last column the cursor waits to wrap: its
      // place is not known.
      cursor_column_ = column + 1 < terminal_columns_ ? column + 1 : -1;
    }
  }
  // An open box hides the page's cursor, as does a position outside the page.
  const bool cursor_wanted = view_.cursor_shown && !box_open_ && view_.cursor_row >= 0 && view_.cursor_row < rows_ &&
                             view_.cursor_column >= 0 && view_.cursor_column < columns_;
  if (cursor_wanted) {
    // A blinking block for a cursor of half the cell or more, a blinking
    // underline for a smaller one.
    const int style = view_.cursor_sixteenths >= 8 ? 1 : 3;
    if (style != cursor_style_) {
      *out += "\x1b[";
      append_number(out, style);
      *out += " q";
      cursor_style_ = style;
    }
    if (cursor_row_ != view_.cursor_row || cursor_column_ != view_.cursor_column) {
      // If cells were drawn, the cursor is hidden already.
      if (cursor_visible_ && !drew) {
        *out += "\x1b[?25l";
        cursor_visible_ = false;
      }
      *out += "\x1b[";
      append_number(out, view_.cursor_row + 1);
      *out += ';';
      append_number(out, view_.cursor_column + 1);
      *out += 'H';
      cursor_row_ = view_.cursor_row;
      cursor_column_ = view_.cursor_column;
    }
    // Comes after the move, so the cursor appears only at its final place.
    if (!cursor_visible_) {
      *out += "\x1b[?25h";
      cursor_visible_ = true;
    }
  } else if (cursor_visible_) {
    *out += "\x1b[?25l";
    cursor_visible_ = false;
  }
  (void)start;
}

}  // namespace terminal
