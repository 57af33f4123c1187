/*
 * Prints text, control bytes and line ends to an 80 by 25 text page, then compares the page's
 * cells, attributes and position with expected values. Each check goes through the stored
 * position, which can be parked: a row filled up to column 80 keeps the position there, and the
 * move to the next row waits for the next output. Table tests call SetUp() again for each case,
 * because GoogleTest runs it just once per test and the expected values hold only from a fresh
 * page. Rows 1 to 24 form the window that scrolls, while row 25 stays outside it.
 */
#include "runtime/console/pages/printing.h"

#include "console_fixture.h"
#include "runtime/platform/double/test_platform.h"
#include "support/page_text.h"

namespace {

// The position as the page stores it. With parked at 1 the row and column still name the last
// filled cell, so {1, 80, 1} means that row 1 is full and the next character belongs at row 2,
// column 1.
struct position {
  int row;
  int column;
  int parked;
  bool operator==(const position&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup and uses it in failure messages, so
// it has to stay in the same namespace as position.
void PrintTo(const position& p, std::ostream* os) {
  *os << "row " << p.row << " column " << p.column << " parked " << p.parked;
}

// Two digits keep each label from 1 to 25 three characters wide, so a later print at column 5
// leaves one blank after it: "R24 end".
std::string row_label(int row) {
  char label[8];
  std::snprintf(label, sizeof label, "R%02d", row);
  return label;
}

class Printing : public console_test {
 protected:
  void print(const std::string& text, int end_line) { print_string(literal(text), end_line); }
  // The last argument is a mask of the arguments that count: 1 for the row and 2 for the column.
  // With 3, the zeros for the cursor's visibility and shape are ignored.
  void move_to(int row, int column) { set_cursor_position(row, column, 0, 0, 0, 3); }
  // Reads the stored fields, not cursor_row() and cursor_column(), which already report the next
  // row while the position is parked.
  position where() { return {page().at_row, page().at_column, page().parked}; }
  // Labels every row of the page with its own number ("R01" ... "R25").
  void label_rows() {
    for (int row = 1; row <= 25; ++row) {
      move_to(row, 1);
      print(row_label(row), 0);
    }
  }
};

TEST_F(Printing, PageZeroStartsBlankAtRowOneColumnOne) {
  for (const std::string& row : page_rows(page())) EXPECT_EQ(row, std::string(80, ' '));
  // Row 1 serves as the reference for the other rows, and the single cell checked next fixes the
  // actual value: colour 7 on background 0 gives 0x07.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(attribute_row(page(), row), attribute_row(page(), 1));
  EXPECT_EQ(attribute_at(page(), 13, 40), 0x07);
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(cursor_column(), 1);
  EXPECT_EQ(page().cursor_visible, 0);
  EXPECT_EQ(page().fg_colour, 7u);
  EXPECT_EQ(page().bg_colour, 0u);
}

TEST_F(Printing, LineLengthsAroundTheRowWidth) {
  // Holds both views of the position: after is what the page stores, cursor_row and cursor_column
  // are what gets reported. They differ only in the parked cases, such as length 80 without a line
  // end: stored 1, 80 but reported 2, 1.
  struct row_case {
    int length;
    int end_line;
    position after;
    int cursor_row;
    int cursor_column;
  };
  const row_case cases[] = {
      {79, 0, {1, 80, 0}, 1, 80}, {79, 1, {2, 1, 0}, 2, 1}, {80, 1, {2, 1, 0}, 2, 1},  // one row down, not two
      {80, 0, {1, 80, 1}, 2, 1},                                                       // parked in the last column
      {81, 0, {2, 2, 0}, 2, 2},   {81, 1, {3, 1, 0}, 3, 1}, {160, 0, {2, 80, 1}, 3, 1},
  };
  for (const row_case& c : cases) {
    SetUp();
    std::string text;
    // The alphabet repeats every 26 characters, so row 2 must go on with 'C' (80 % 26 is 2). Text
    // that started over there would show 'A'.
    for (int i = 0; i < c.length; ++i) text += static_cast<char>('A' + i % 26);
    print(text, c.end_line);
    SCOPED_TRACE("length " + std::to_string(c.length) + " end_line " + std::to_string(c.end_line));
    EXPECT_EQ(where(), c.after);
    EXPECT_EQ(cursor_row(), c.cursor_row);
    EXPECT_EQ(cursor_column(), c.cursor_column);
    EXPECT_EQ(page_row(page(), 1),
              text.substr(0, std::min(80, c.length)) + std::string(80 - std::min(80, c.length), ' '));
    if (c.length > 80) {
      EXPECT_EQ(page_row_trimmed(page(), 2), text.substr(80));
    }
  }
}

TEST_F(Printing, APrintAfterParkingStartsOnTheNextRow) {
  print(std::string(80, '='), 0);
  print("", 0);  // an empty print keeps the position parked
  EXPECT_EQ(where(), (position{1, 80, 1}));
  // The pending row move happens first, so the four letters fill columns 1 to 4 of row 2 and leave
  // column 5. The 76 dashes below then fill columns 5 to 80 exactly and park again.
  print("next", 0);
  EXPECT_EQ(page_row_trimmed(page(), 2), "next");
  EXPECT_EQ(where(), (position{2, 5, 0}));

  print(std::string(76, '-'), 0);
  EXPECT_EQ(where(), (position{2, 80, 1}));
  // The game's line end (an empty print with end_line) after a parked print
  // moves one row down, not two.
  print("", 1);
  EXPECT_EQ(where(), (position{3, 1, 0}));
}

TEST_F(Printing, LineEndAtRow24ScrollsTheWindowAndLeavesRow25) {
  label_rows();
  // The colours change after the labels are written, so the row that scrolling adds at the bottom
  // shows 0x1E (14 on 1), while the untouched row 25 keeps 0x07.
  set_colours(14, 1, 0, 3);
  move_to(24, 5);
  print("end", 1);
  // Stops at 22 because row 23 receives the old row 24, which carries the extra "end" and is
  // checked separately.
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(page_row_trimmed(page(), row), row_label(row + 1));
  EXPECT_EQ(page_row_trimmed(page(), 23), "R24 end");
  EXPECT_EQ(page_row(page(), 24), std::string(80, ' '));
  EXPECT_EQ(attribute_at(page(), 24, 1), 0x1E);
  EXPECT_EQ(attribute_at(page(), 24, 80), 0x1E);
  EXPECT_EQ(page_row_trimmed(page(), 25), "R25");
  EXPECT_EQ(attribute_at(page(), 25, 1), 0x07);
  EXPECT_EQ(where(), (position{24, 1, 0}));
}

TEST_F(Printing, PrintingOnRow25WritesThereAndALineEndScrollsRows1To24) {
  label_rows();
  move_to(25, 1);
  // The six letters cover the three of "R25". The line end then scrolls the window although the
  // print was outside it, and the position comes back to row 24, not to row 25.
  print("status", 1);
  EXPECT_EQ(page_row_trimmed(page(), 25), "status");
  EXPECT_EQ(page_row_trimmed(page(), 1), "R02");
  EXPECT_EQ(page_row_trimmed(page(), 23), "R24");
  EXPECT_EQ(page_row_trimmed(page(), 24), "");
  EXPECT_EQ(where(), (position{24, 1, 0}));
}

TEST_F(Printing, ATabMovesToTheNextColumnOfTheForm8kPlus1) {
  // spaces is the number of cells the tab blanks and after is the column that follows. From column
  // 2 it blanks 2 to 8 and goes on at 9; from column 73 it blanks 73 to 80, so after is 81 and the
  // next character lands on row 4.
  struct tab_case {
    int column;
    int spaces;
    int after;
  };
  for (const tab_case& c :
       {tab_case{1, 8, 9}, tab_case{8, 1, 9}, tab_case{9, 8, 17}, tab_case{2, 7, 9}, tab_case{73, 8, 81}}) {
    SetUp();
    SCOPED_TRACE("tab at column " + std::to_string(c.column));
    move_to(3, 1);
    // A row of dots makes the blanks written by the tab visible; on an empty row they could not be
    // told from untouched cells.
    print(std::string(80, '.'), 0);
    move_to(3, c.column);
    print("\tX", 0);
    std::string expected = std::string(80, '.');
    expected.replace(static_cast<std::size_t>(c.column - 1), static_cast<std::size_t>(c.spaces),
                     std::string(c.spaces, ' '));
    if (c.after <= 80) expected[static_cast<std::size_t>(c.after - 1)] = 'X';
    EXPECT_EQ(page_row(page(), 3), expected);
    if (c.after > 80) {
      EXPECT_EQ(page_row_trimmed(page(), 4), "X");
    }
  }
}

TEST_F(Printing, BellPauses250MsAndLeavesNoMarkWhileByte8IsAGlyph) {
  test_platform::reset();
  // Lets the pause of the bell advance the test clock instead of taking real time. It is switched
  // off again right after the print.
  test_platform::advance_clock_on_sleep_in_this_thread(true);
  // Five bytes give four cells: byte 7 takes none and byte 8 is drawn like a letter, so the
  // position ends at column 5.
  print(std::string("a\ab\bc", 5), 0);
  test_platform::advance_clock_on_sleep_in_this_thread(false);
  EXPECT_EQ(test_platform::recorded_sleeps(), std::vector<int>{250});
  EXPECT_EQ(page_row_trimmed(page(), 1), "ab\bc");
  EXPECT_EQ(where(), (position{1, 5, 0}));
}

TEST_F(Printing, ControlBytesMoveThePosition) {
  struct control_case {
    const char* name;
    position start;
    char byte;
    position after;
  };
  // Left and right cross row ends but stop at the window's corners, 1, 1 and 24, 80. Up and down
  // keep the column and stop at rows 1 and 24. Bytes 10 and 13 both go to column 1 of the next
  // row.
  const control_case cases[] = {
      {"right", {5, 10, 0}, 28, {5, 11, 0}},
      {"right past the row end", {5, 80, 0}, 28, {6, 1, 0}},
      {"right at the window's last cell", {24, 80, 0}, 28, {24, 80, 0}},
      {"left", {5, 10, 0}, 29, {5, 9, 0}},
      {"left from column 1", {5, 1, 0}, 29, {4, 80, 0}},
      {"left at the window's first cell", {1, 1, 0}, 29, {1, 1, 0}},
      {"up", {5, 10, 0}, 30, {4, 10, 0}},
      {"up at the top", {1, 10, 0}, 30, {1, 10, 0}},
      {"down", {5, 10, 0}, 31, {6, 10, 0}},
      {"down at the window bottom", {24, 10, 0}, 31, {24, 10, 0}},
      {"home", {5, 10, 0}, 11, {1, 1, 0}},
      {"line feed", {5, 10, 0}, 10, {6, 1, 0}},
      {"carriage return", {5, 10, 0}, 13, {6, 1, 0}},
      {"form feed clears", {5, 10, 0}, 12, {1, 1, 0}},
  };
  for (const control_case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    // The word in row 1 shows whether a byte that should only move the position also erases cells;
    // byte 12 alone may remove it.
    print("keep", 0);
    move_to(c.start.row, c.start.column);
    print(std::string(1, c.byte), 0);
    EXPECT_EQ(where(), c.after);
    EXPECT_EQ(page_row_trimmed(page(), 1), c.byte == 12 ? "" : "keep");
  }
}

TEST_F(Printing, WrapBeforePrintStartsANewRowOnlyWhenTheTextWouldNotFit) {
  struct wrap_case {
    int column;
    int length;
    position after;
  };
  // Text fits when column + length - 1 is at most 80: 71 + 10 - 1 is 80 and stays, 72 + 10 - 1 is
  // 81 and moves down. At column 1 nothing moves even for 100 characters, since a new row would
  // give no more room.
  for (const wrap_case& c : {wrap_case{71, 10, {4, 71, 0}}, wrap_case{72, 10, {5, 1, 0}}, wrap_case{1, 100, {4, 1, 0}},
                             wrap_case{80, 1, {4, 80, 0}}, wrap_case{80, 2, {5, 1, 0}}}) {
    SetUp();
    SCOPED_TRACE("column " + std::to_string(c.column) + " length " + std::to_string(c.length));
    move_to(4, c.column);
    wrap_before_print(literal(std::string(static_cast<std::size_t>(c.length), 'w')));
    EXPECT_EQ(where(), c.after);
  }
  // While parked nothing moves: the print itself goes to the next row.
  move_to(4, 1);
  print(std::string(80, 'p'), 0);
  wrap_before_print(literal("0123456789"));
  EXPECT_EQ(where(), (position{4, 80, 1}));
}

TEST_F(Printing, CellsTakeTheAttributeOfTheCurrentColours) {
  struct colour_case {
    unsigned fg;
    unsigned bg;
    std::uint8_t attribute;
  };
  // The low four bits hold the foreground modulo 16, the next three the background modulo 8, and
  // the top bit is set for foregrounds from 16 up. So 28 on 0 gives 0x80 + 0x0C = 0x8C, and 7 on 9
  // gives 0x17.
  for (const colour_case& c : {colour_case{14, 1, 0x1E}, colour_case{28, 0, 0x8C}, colour_case{8, 0, 0x08},
                               colour_case{7, 9, 0x17}, colour_case{31, 15, 0xFF}}) {
    set_colours(c.fg, c.bg, 0, 3);
    move_to(1, 1);
    print("Z", 0);
    EXPECT_EQ(attribute_at(page(), 1, 1), c.attribute) << "colours " << c.fg << " on " << c.bg;
  }
}

TEST_F(Printing, OperationsDoNothingWhileAnErrorIsPending) {
  pending_error = 5;
  print("lost", 1);
  new_line();
  wrap_before_print(literal(std::string(200, 'x')));
  clear_screen(0, 0, 0);
  set_colours(14, 1, 0, 3);
  move_to(10, 10);
  copy_page(0, 1);
  // An operation that returns a value gives 0 while an error is pending, and the error itself
  // stays as it was.
  EXPECT_EQ(page_width(0, 0), 0);
  EXPECT_EQ(pending_error, 5);
  // The error is cleared before the page is inspected; the position, cells and colours must still
  // be those of a fresh page.
  clear_pending_error();
  EXPECT_EQ(page_row_trimmed(page(), 1), "");
  EXPECT_EQ(where(), (position{1, 1, 0}));
  EXPECT_EQ(page().fg_colour, 7u);
}

}  // namespace
