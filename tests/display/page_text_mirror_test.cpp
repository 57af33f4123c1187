// The text handed to the platform's text mirror: the shown page's rows in
// UTF-8, once per change of the text, not once per frame, and which rows
// tick, decided from what changes between hand-overs.
#include "runtime/display/page_text_mirror.h"
#include "display/display_test_fixture.h"

namespace {

class MirrorTest : public display_test {
 protected:
  void put(int row, int column, const char* text, std::uint8_t attribute = 7) {
    for (int i = 0; text[i] != '\0'; ++i)
      cells[(row - 1) * columns + (column - 1) + i] = make_cell(static_cast<std::uint8_t>(text[i]), attribute);
  }
  void clear() { cells.assign(columns * rows, make_cell(32, 7)); }
  // A page of story text on rows 1 to `last`.
  void story(int last, const char* words) {
    for (int row = 1; row <= last; ++row) put(row, 1, (std::string(words) + " " + std::to_string(row)).c_str());
  }
  // A pass of a command entry: the clock on row 2 and the typed text on
  // row 19, then a frame.
  void entry_pass(int clock_ms, const char* typed) {
    char clock[16];
    std::snprintf(clock, sizeof clock, "%3d:%02d.%03d", clock_ms / 60000, clock_ms / 1000 % 60, clock_ms % 1000);
    put(2, 33, clock);
    put(19, 1, typed);
    display_update();
  }
  // The ticking flags of the last hand-over.
  static std::string last_ticking() {
    const auto flags = test_platform::mirrored_ticking_rows();
    return flags.empty() ? "" : flags.back();
  }
  static char ticking_row(int row) { return last_ticking().at(static_cast<std::size_t>(row - 1)); }
};

TEST_F(MirrorTest, RowsInUtf8WithoutTrailingSpacesAndCodePage437MappedToUnicode) {
  put(1, 1, "Tessaline");
  put(3, 5, "a\x01\xB3\xE1\xFF");  // smiley, box line, sharp s, blank
  const std::string text = page_text_utf8(page);
  std::string expected = "Tessaline\n\n    a\u263A\u2502\u00DF\n";
  for (int row = 4; row <= rows; ++row) expected += "\n";
  EXPECT_EQ(text, expected);
}

TEST_F(MirrorTest, TextIsHandedOverWhenItChangesNotWhenOnlyColoursDoOrNothingDoes) {
  put(2, 1, "29:59");
  display_update();
  put(2, 1, "29:59", 0x1E);  // colours alone: a new frame, the same text
  display_update();
  display_update();  // nothing changed: no frame
  put(2, 1, "29:58");
  display_update();
  const auto texts = test_platform::mirrored_texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(0, 7), "\n29:59\n");
  EXPECT_EQ(texts[1].substr(0, 7), "\n29:58\n");
}

// An entry's clock changes at every pass: from the second pass on its row
// ticks, also across a minute's change and while keys are typed; the
// typed text, written on, never ticks, nor do the rows that hold still.
TEST_F(MirrorTest, TheClockRowTicksFromItsSecondPassTypingAndStillRowsNever) {
  story(1, "The entrance");
  put(17, 1, "You are standing at a large entranceway.");
  entry_pass(1'800'000, ">");
  EXPECT_EQ(ticking_row(2), '.') << "its first value is new text";
  entry_pass(1'799'967, ">");
  EXPECT_EQ(ticking_row(2), 't');
  entry_pass(1'799'933, "> L");
  entry_pass(1'799'900, "> LO");
  EXPECT_EQ(ticking_row(2), 't');
  EXPECT_EQ(ticking_row(19), '.') << "typed text is written on, not rewritten";
  entry_pass(1'740'001, "> LO");
  entry_pass(1'739'967, "> LO");  // the minute changes under it
  EXPECT_EQ(last_ticking(), std::string(1, '.') + 't' + std::string(23, '.'));
  EXPECT_EQ(test_platform::mirrored_ticking_rows().size(), test_platform::mirrored_texts().size());
}

// The page that follows an entry has story text on row 2 (the butler's
// answer): other text than the clock's, so it does not tick, whatever row 2
// did before, even where few rows change; nor does a row that a frame
// caught half-printed and the next one completes.
TEST_F(MirrorTest, StoryTextAfterTheClockTicksNowhereEvenCaughtHalfPrinted) {
  for (int pass = 0; pass < 5; ++pass) entry_pass(1'000'000 - 33 * pass, "> TALK TO BUTLER");
  ASSERT_EQ(ticking_row(2), 't');
  clear();
  put(2, 1, "you in the East Wing. It has been a horrible day");
  put(3, 1, "for the fam");
  display_update();
  EXPECT_EQ(last_ticking(), std::string(25, '.'));
  put(3, 1, "for the family, sir.\"");
  display_update();
  EXPECT_EQ(last_ticking(), std::string(25, '.'));
  const std::string text = test_platform::mirrored_texts().back();
  EXPECT_EQ(text.substr(0, text.find("\n\n")),
            "\nyou in the East Wing. It has been a horrible day\nfor the family, sir.\"");
}

// A row rewritten at every hand-over is found wherever it stands, and a row
// that was ticking and held still is new text when it changes next.
TEST_F(MirrorTest, TickingFollowsWhatChangesOnAnyRow) {
  story(10, "Text");
  display_update();
  for (int pass = 0; pass < 3; ++pass) {
    put(23, 70, pass % 2 == 0 ? "12345" : "54321");
    display_update();
  }
  EXPECT_EQ(ticking_row(23), 't');
  EXPECT_EQ(ticking_row(2), '.');
  put(24, 1, "a line below");
  display_update();
  EXPECT_EQ(ticking_row(23), '.') << "it held still in this hand-over";
  put(23, 70, "99999");
  display_update();
  EXPECT_EQ(ticking_row(23), '.') << "a change after a still hand-over is new text";
}

}  // namespace
