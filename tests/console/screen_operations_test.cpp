/*
 * Exercises the operations on whole pages: their initial state, clearing, colours, cursor
 * settings, copying and the refusal of bad arguments. A page is reached in two steps, from its
 * number to a slot and from the slot to the page, and a number above 7 gets its page on first use.
 * Optional arguments come with a mask that tells which of them count; an argument outside the mask
 * is neither used nor checked. Refused calls leave an error pending that blocks later operations,
 * so error_of clears it before and after the call it measures.
 */
#include <functional>

#include "console_fixture.h"
#include "runtime/base/low_memory.h"
#include "runtime/console/pages/palettes.h"
#include "runtime/console/pages/printing.h"
#include "support/page_text.h"

namespace {

class ScreenOperations : public console_test {
 protected:
  void print(const std::string& text, int end_line) { print_string(literal(text), end_line); }
  // Gives each row its own letter: row 12 is 'm' and row 25 is 'z', which the clearing test relies
  // on. Rows get 79 characters, so none of them parks the position. The colours go back to 7 on 0,
  // because a clear without a fill takes the current ones.
  void fill_page() {
    for (int row = 1; row <= 25; ++row) {
      set_cursor_position(row, 1, 0, 0, 0, given_first | given_second);
      set_colours(static_cast<unsigned>(row % 16), static_cast<unsigned>(row % 8), 0, given_first | given_second);
      print(std::string(79, static_cast<char>('a' + row % 26)), 0);
    }
    set_colours(7, 0, 0, given_first | given_second);
  }
  // Runs op and returns the error it raised (0 for none), clearing it.
  template <class Op>
  int error_of(Op op) {
    // An error left from before would make op do nothing and be reported as its own.
    clear_pending_error();
    op();
    int code = pending_error;
    clear_pending_error();
    return code;
  }
};

TEST_F(ScreenOperations, Pages0To7ExistFromTheStartInTheVideoArea) {
  for (std::uint32_t n = 0; n < 8; ++n) {
    const screen_page& p = *page_in_slot(page_for_number(n));
    // The pages lie 4096 bytes apart in low memory, so page 7 starts 28672 bytes after page 0.
    // They do not own that memory, which is why the flags below name the palette but not the
    // buffer.
    EXPECT_EQ(p.buffer, low_memory + video_memory_offset + 4096 * n);
    EXPECT_EQ(p.page_flags, page_is_screen | page_owns_palette);
    EXPECT_EQ(p.width, 80);
    EXPECT_EQ(p.height, 25);
    EXPECT_EQ(p.window_top, 1);
    EXPECT_EQ(p.window_bottom, 24);
    EXPECT_EQ(p.font_id, 16u);
    EXPECT_EQ(p.cursor_first_line, 4);
    EXPECT_EQ(p.transparent_index, -1);
    // Two entries are spelled out with their values, since the comparison with the default table
    // below would also pass if the table itself were wrong.
    EXPECT_EQ(p.palette[1], 0xFF0000AAu);
    EXPECT_EQ(p.palette[14], 0xFFFFFF55u);
    EXPECT_EQ(std::vector<std::uint32_t>(p.palette, p.palette + 256),
              std::vector<std::uint32_t>(default_palette_256, default_palette_256 + 256));
  }
  EXPECT_GE(page_for_number(0), 2u) << "slots 0 and 1 are reserved";
  EXPECT_EQ(target_page, page_in_slot(page_for_number(0)));
  EXPECT_EQ(source_page, target_page);
  EXPECT_EQ(shown_page.load(), target_page);
}

TEST_F(ScreenOperations, Page8IsMadeOnFirstUseWithItsOwnCellsAndPage0sPalette) {
  std::uint32_t slot = page_for_number(8);
  // Asking again must give the same slot, not make a second page 8.
  EXPECT_EQ(page_for_number(8), slot);
  const screen_page& p = *page_in_slot(slot);
  // Ownership is the reverse of pages 0 to 7: the cells belong to the page, while the palette is
  // page 0's own array, so a change to it shows on both.
  EXPECT_EQ(p.page_flags, page_is_screen | page_owns_buffer);
  EXPECT_EQ(p.palette, target_page->palette);
  // The dump drops trailing spaces, so a blank page comes out as 25 line ends.
  EXPECT_EQ(page_dump(p), std::string(25, '\n'));
  EXPECT_EQ(attribute_at(p, 25, 80), 0x07);
  EXPECT_EQ(page_width(8, 1), 80);
  EXPECT_EQ(page_width(123, 0), 80);  // without a page given: the target page
}

TEST_F(ScreenOperations, ClearScreenByKind) {
  struct clear_case {
    int kind;
    unsigned fill;
    unsigned given;
    bool window_cleared;
    bool row_25_cleared;
    std::uint8_t attribute;
  };
  // In given, 1 stands for the kind and 2 for the fill. A fill replaces only the background half
  // of the attribute: 4 with foreground 7 gives 0x47, and 12 is reduced to 4 (12 - 8) and gives
  // the same.
  const clear_case cases[] = {
      {0, 0, 0, true, true, 0x07},   // no kind: window and last row
      {0, 0, 1, true, true, 0x07},   // kind 0: whole page
      {1, 0, 1, false, false, 0},    // kind 1: view port, none on a text page
      {2, 0, 1, true, false, 0x07},  // kind 2: window only
      {2, 4, 3, true, false, 0x47},  // fill colour given
      {0, 12, 2, true, true, 0x47},  // fill 12 is background 4
  };
  for (const clear_case& c : cases) {
    SetUp();
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " given " + std::to_string(c.given));
    fill_page();
    // Starts away from the top, so the checks below show that the position goes to 1, 1 even for
    // kind 1, which clears no cells.
    set_cursor_position(10, 10, 0, 0, 0, given_first | given_second);
    clear_screen(c.kind, c.fill, c.given);
    EXPECT_EQ(pending_error, 0);
    EXPECT_EQ(page().at_row, 1);
    EXPECT_EQ(page().at_column, 1);
    EXPECT_EQ(page_row_trimmed(page(), 12), c.window_cleared ? "" : std::string(79, 'm'));
    EXPECT_EQ(page_row_trimmed(page(), 25), c.row_25_cleared ? "" : std::string(79, 'z'));
    if (c.window_cleared) {
      EXPECT_EQ(attribute_at(page(), 12, 80), c.attribute);
    }
  }
}

TEST_F(ScreenOperations, ClearScreenKeepsTheParking) {
  print(std::string(80, 'x'), 0);
  clear_screen(0, 0, 0);
  EXPECT_EQ(page().parked, 1);
  // The clear moves the position to row 1 but keeps the pending row move, so the text lands on row
  // 2 of the empty page.
  print("after", 0);
  EXPECT_EQ(page_row_trimmed(page(), 2), "after");
}

TEST_F(ScreenOperations, BadArgumentsRaiseError5AndChangeNothing) {
  // op is stored as a function so that it runs inside the loop, after SetUp() has made a fresh
  // page. Entries with error 0 mark the edges of what is refused.
  struct bad_case {
    const char* name;
    std::function<void()> op;
    int error;
  };
  // The masks add 4 for the visibility, 8 for the first line and 16 for the last line to the 3 for
  // row and column: 7, 11 and 19 each test one of them beside a valid position. Row 25 is accepted
  // although it lies below the window.
  const bad_case cases[] = {
      {"foreground 32", [] { set_colours(32, 0, 0, given_first | given_second); }, 5},
      {"background 16", [] { set_colours(7, 16, 0, given_first | given_second); }, 5},
      {"negative foreground", [] { set_colours(static_cast<std::uint32_t>(-1), 0, 0, 1); }, 5},
      {"foreground 32 not given", [] { set_colours(32, 1, 0, 2); }, 0},
      {"row 0", [] { set_cursor_position(0, 1, 0, 0, 0, given_first | given_second); }, 5},
      {"column 81", [] { set_cursor_position(10, 81, 0, 0, 0, given_first | given_second); }, 5},
      {"column 0", [] { set_cursor_position(10, 0, 0, 0, 0, given_first | given_second); }, 5},
      {"row 26", [] { set_cursor_position(26, 1, 0, 0, 0, given_first | given_second); }, 5},
      {"row 50 (no 50-row screen)", [] { set_cursor_position(50, 1, 0, 0, 0, given_first | given_second); }, 5},
      {"row 25 column 80", [] { set_cursor_position(25, 80, 0, 0, 0, given_first | given_second); }, 0},
      {"visible 2", [] { set_cursor_position(5, 5, 2, 0, 0, 7); }, 5},
      {"first line 32", [] { set_cursor_position(5, 5, 0, 32, 0, 11); }, 5},
      {"last line -1", [] { set_cursor_position(5, 5, 0, 0, -1, 19); }, 5},
      {"clear kind 3", [] { clear_screen(3, 0, 1); }, 5},
      {"clear kind -1", [] { clear_screen(-1, 0, 1); }, 5},
      {"clear kind 3 not given", [] { clear_screen(3, 0, 0); }, 0},
      {"clear fill beyond the cell mask", [] { clear_screen(0, 0x10000, 2); }, 5},
      {"copy from an image", [] { copy_page(-1, 0); }, 5},
      {"width of an image", [] { page_width(-2, 1); }, 5},
  };
  for (const bad_case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.name);
    print("text", 0);
    EXPECT_EQ(error_of(c.op), c.error);
    // A refused call must change nothing, not even through its valid arguments. With "visible 2"
    // the position 5, 5 is valid, yet the row has to stay 1; column 5 is simply where "text"
    // ended.
    if (c.error != 0) {
      EXPECT_EQ(page().at_row, 1);
      EXPECT_EQ(page().at_column, 5);
      EXPECT_EQ(page().fg_colour, 7u);
      EXPECT_EQ(page().bg_colour, 0u);
      EXPECT_EQ(page().cursor_visible, 0);
      EXPECT_EQ(page_row_trimmed(page(), 1), "text");
    }
  }
}

TEST_F(ScreenOperations, SetColoursReducesBackgroundTo0To7AndIgnoresWhatIsNotGiven) {
  // Backgrounds 8 to 15 are accepted and lose their upper bit, so 9 is stored as 1; from 16 on
  // they are an error.
  set_colours(7, 9, 0, given_first | given_second);
  EXPECT_EQ(page().bg_colour, 1u);
  // Mask 2 gives only the background, so the 99 is neither stored nor refused. The next call does
  // the same the other way round.
  set_colours(99, 3, 0, 2);
  EXPECT_EQ(page().fg_colour, 7u);
  EXPECT_EQ(page().bg_colour, 3u);
  set_colours(12, 99, 0, 1);
  EXPECT_EQ(page().fg_colour, 12u);
  set_colours(1, 1, 0, 0);
  EXPECT_EQ(page().fg_colour, 12u);
}

TEST_F(ScreenOperations, CursorVisibilityAndShapeReachEveryScreenPage) {
  // Makes page 9 before the cursor changes, so the loop can tell whether the setting reaches an
  // existing page beyond the first eight.
  page_for_number(9);
  // Mask 28 is 4 + 8 + 16: visibility and both lines, but no position. That is why row 0 and
  // column 0 raise no error.
  set_cursor_position(0, 0, 1, 6, 7, 28);
  for (std::uint32_t n : {0u, 1u, 7u, 9u}) {
    const screen_page& p = *page_in_slot(page_for_number(n));
    EXPECT_EQ(p.cursor_visible, 1) << n;
    EXPECT_EQ(p.cursor_first_line, 6) << n;
    EXPECT_EQ(p.cursor_last_line, 7) << n;
  }
  EXPECT_EQ(page().at_row, 1);
}

TEST_F(ScreenOperations, SettingTheCursorWithoutAPositionWhileParkedParksAtTheNextRow) {
  print(std::string(80, 'x'), 0);
  // Without a row or column in the mask, parked goes from 1 to 2, and the reported position is the
  // start of the next row.
  set_cursor_position(0, 0, 1, 0, 0, 4);
  EXPECT_EQ(page().parked, 2);
  EXPECT_EQ(cursor_row(), 2);
  EXPECT_EQ(cursor_column(), 1);
  // Giving just the column ends the parking. The row comes from the stored position, still 1, and
  // not from the row 2 reported a moment ago.
  set_cursor_position(0, 40, 0, 0, 0, 2);
  EXPECT_EQ(page().parked, 0);
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(cursor_column(), 40);
  // Parked on the window's last row, the reported row stays there.
  set_cursor_position(24, 1, 0, 0, 0, given_first | given_second);
  print(std::string(80, 'y'), 0);
  EXPECT_EQ(cursor_row(), 24);
}

TEST_F(ScreenOperations, CopyPageRoundTripRestoresCellsButNotThePosition) {
  fill_page();
  std::vector<std::string> rows = page_rows(page());
  std::vector<std::string> attributes;
  for (int row = 1; row <= 25; ++row) attributes.push_back(attribute_row(page(), row));
  copy_page(0, 1);
  // Position, colours, cells and attributes all change between the two copies, so whatever matches
  // afterwards must have come from page 1.
  set_cursor_position(3, 7, 0, 0, 0, given_first | given_second);
  clear_screen(0, 5, 3);
  print("scribble", 1);
  copy_page(1, 0);
  EXPECT_EQ(pending_error, 0);
  EXPECT_EQ(page_rows(page()), rows);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(attribute_row(page(), row), attributes[static_cast<std::size_t>(row - 1)]);
  // The clear went to 1, 1 and "scribble" with its line end to 2, 1. Copying back leaves that
  // position alone, although the cells are the old ones again.
  EXPECT_EQ(page().at_row, 2);
  EXPECT_EQ(page().at_column, 1);
  copy_page(0, 0);  // the same page: nothing happens
  EXPECT_EQ(page_rows(page()), rows);
  copy_page(0, 12);  // a page made on first use takes the copy too
  EXPECT_EQ(page_rows(*page_in_slot(page_for_number(12))), rows);
}

}  // namespace
