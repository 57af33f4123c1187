// Automatic display: the display thread builds a frame only when there is
// something new to show, at most one a frame period, and rests otherwise.
// Every pass here is one wake of the display thread at the given time.
#include "display/display_test_fixture.h"
#include "display/render_reference.h"
#include "runtime/base/display_wake.h"

namespace {

class AutomaticDisplayTest : public display_test {
 protected:
  void SetUp() override {
    display_test::SetUp();
    auto_display.store(auto_display_mode::on);
    reset_automatic_display();
  }
  // One pass at now_ms; true when it finished or dropped a build.
  bool pass(std::int64_t now_ms) {
    const std::int64_t before = newest_stamp.load();
    rest_ = run_automatic_display(now_ms, idle_rest_ms);
    return newest_stamp.load() != before;
  }
  void print(int column, std::uint8_t character, std::uint8_t attribute = 7) {
    put(0, column, character, attribute);
    note_page_changed();
  }
  static constexpr int idle_rest_ms = 100;
  automatic_display_rest rest_;
};

TEST_F(AutomaticDisplayTest, BuildsOnlyWhenThePageChangedAndAtMostOnceAFramePeriod) {
  EXPECT_TRUE(pass(1000));  // the first pass shows what there is
  EXPECT_TRUE(rest_.until_page_change);
  EXPECT_EQ(rest_.longest_ms, idle_rest_ms);
  EXPECT_FALSE(pass(1010));  // nothing changed: no build at all

  print(0, 'A');
  EXPECT_FALSE(pass(1015));  // too soon after the last build: it waits
  EXPECT_FALSE(rest_.until_page_change);
  EXPECT_EQ(rest_.longest_ms, 1000 + automatic_frame_period_ms - 1015);
  print(1, 'B');  // taken with the A
  EXPECT_TRUE(pass(1000 + automatic_frame_period_ms));
  EXPECT_EQ(pixels_of(newest_ready()), reference_text_picture(cells, columns, rows, palette));
  EXPECT_EQ(rest_.page_changes_seen, page_change_count());
  EXPECT_FALSE(pass(1100));

  auto_display.store(auto_display_mode::off);  // display_now builds, not the display thread
  print(2, 'C');
  EXPECT_FALSE(pass(1200));
  EXPECT_FALSE(rest_.until_page_change);
}

TEST_F(AutomaticDisplayTest, APhaseTurnBringsAFrameOnlyWhenABlinkingCellOrTheCursorShowsIt) {
  EXPECT_TRUE(pass(1000));
  display_tick.store(8);  // the phase turns on a still page without blinking
  EXPECT_FALSE(pass(1300));
  EXPECT_EQ(rest_.longest_ms, idle_rest_ms);

  print(0, 'X', 0x87);  // blinking
  EXPECT_TRUE(pass(1550));
  // The rest ends at the next turn of the phase: tick 46 at 1550 ms, tick 48
  // at 1600 ms.
  EXPECT_EQ(rest_.longest_ms, 1600 - 1550);
  display_tick.store(16);
  EXPECT_TRUE(pass(1600));
  EXPECT_EQ(pixels_of(newest_ready()), reference_text_picture(cells, columns, rows, palette));
}

TEST_F(AutomaticDisplayTest, TheLastAutomaticFrameAndTheDisplayLockAreServedAtOnce) {
  EXPECT_TRUE(pass(1000));
  print(0, 'A');
  auto_display.store(auto_display_mode::last_frame);  // display_now waits for it
  EXPECT_TRUE(pass(1001));
  EXPECT_EQ(auto_display.load(), auto_display_mode::off);

  auto_display.store(auto_display_mode::on);
  display_lock.store(display_lock_state::requested);  // a page-structure change waits
  pass(1002);
  EXPECT_EQ(display_lock.load(), display_lock_state::granted);
  display_lock.store(display_lock_state::free);
}

}  // namespace
