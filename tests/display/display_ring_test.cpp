// The picture ring: which frame is built and which is shown, the hand-over of
// display_now, the page-structure lock, and a live build/draw/print run.
#include <atomic>
#include <thread>

#include "display/display_test_fixture.h"
#include "display/render_reference.h"
#include "runtime/console/pages/page_structure_change.h"

namespace {

// Drives three frames through the states free, building, ready and shown. The first tests set
// states and stamps by hand and check which frame the builder or the window takes; later ones let
// display_update and draw_window move the frames, then read states, stamps and pixels. Tests that
// need a second builder run a display_loop beside the test's own thread. Ring, modes and stamps
// are globals shared by those threads, so a test depends on the fixture's reset before it starts.
class RingTest : public display_test {
 protected:
  static frame_state state_of(int i) { return display_frames[i].state(); }
  static void set_frame(int i, frame_state state, std::int64_t stamp) { ::set_frame(display_frames[i], state, stamp); }
};

// Taking a frame marks it building, so set_frame plays the end of each build. At the last call
// frames 0, 1 and 2 are ready with stamps 4, 3 and 5; frame 1 has the smallest stamp and is
// reused.
TEST_F(RingTest, BuilderTakesFreeFramesFromTheTopThenTheOldestReady) {
  EXPECT_EQ(take_frame_for_building(), &display_frames[2]);
  set_frame(2, frame_state::ready, 5);
  EXPECT_EQ(take_frame_for_building(), &display_frames[1]);
  set_frame(1, frame_state::ready, 3);
  set_frame(0, frame_state::ready, 4);
  // None free: the oldest ready picture is dropped unseen.
  EXPECT_EQ(take_frame_for_building(), &display_frames[1]);
  EXPECT_EQ(state_of(1), frame_state::building);
  EXPECT_EQ(state_of(0), frame_state::ready);
  EXPECT_EQ(state_of(2), frame_state::ready);
}

// Two shown frames and one building leave nothing to take. newest_stamp must then stay put, unlike
// a build dropped for an unchanged page, which still uses up a stamp.
TEST_F(RingTest, NoFrameToBuildShowsTheAlert) {
  set_frame(0, frame_state::shown, 1);
  set_frame(1, frame_state::building, 2);
  set_frame(2, frame_state::shown, 3);
  const std::int64_t stamp = newest_stamp.load();
  display_update();
  EXPECT_EQ(newest_stamp.load(), stamp);
  const auto boxes = test_platform::shown_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Alert");
  EXPECT_EQ(boxes[0].text, "Software frame buffer: Failed to find available frame");
}

TEST_F(RingTest, WindowPicksTheNewestReadyAndFreesOlderOnes) {
  EXPECT_EQ(pick_frame_to_draw(), nullptr);
  set_frame(0, frame_state::shown, 2);
  set_frame(1, frame_state::ready, 3);
  set_frame(2, frame_state::ready, 4);
  // Picking also changes states: stamp 4 beats 3, so frame 2 becomes shown, and both the skipped
  // frame 1 and the formerly shown frame 0 are released for building.
  EXPECT_EQ(pick_frame_to_draw(), &display_frames[2]);
  EXPECT_EQ(state_of(2), frame_state::shown);
  EXPECT_EQ(state_of(1), frame_state::free);
  EXPECT_EQ(state_of(0), frame_state::free);
  // Nothing newer: the shown frame stays.
  EXPECT_EQ(pick_frame_to_draw(), &display_frames[2]);
  EXPECT_EQ(state_of(2), frame_state::shown);
}

TEST_F(RingTest, StatesThroughBuildAndDraw) {
  put(0, 0, 'A', 7);
  display_update();
  EXPECT_EQ(state_of(2), frame_state::ready);
  EXPECT_EQ(display_frames[2].stamp(), 1);
  window_resized(640, 400);
  draw_window();
  EXPECT_EQ(state_of(2), frame_state::shown);
  // Frame 2 is on show, so this build gets the next free frame down, frame 1. Drawing that one
  // then releases frame 2.
  put(0, 0, 'B', 7);
  display_update();
  EXPECT_EQ(state_of(1), frame_state::ready);
  EXPECT_EQ(display_frames[1].stamp(), 2);
  draw_window();
  EXPECT_EQ(state_of(1), frame_state::shown);
  EXPECT_EQ(state_of(2), frame_state::free);
  // Unchanged page: the build takes a frame and gives it back.
  display_update();
  EXPECT_EQ(state_of(2), frame_state::free);
  // The dropped build still consumed stamp 3, so the stamps of finished pictures can have gaps.
  EXPECT_EQ(newest_stamp.load(), 3);
  EXPECT_EQ(frame_counter.load(), 4);
}

TEST_F(RingTest, FrameBufferIsReallocatedOnlyWhenTooSmall) {
  display_update();
  std::uint32_t* pixels = display_frames[2].pixels;
  EXPECT_EQ(display_frames[2].capacity_bytes, 640 * 400 * 4);
  ::set_frame(display_frames[2], frame_state::free, 1);
  page.height = 12;  // a smaller picture fits the old buffer
  // Frame 2 was just freed, which makes it the builder's first choice again but leaves no earlier
  // picture to compare with, so the renderer is told to start afresh.
  invalidate_text_renderer();
  display_update();
  EXPECT_EQ(display_frames[2].pixels, pixels);
  // 12 rows of 16 pixels make 192 lines, or 640 * 192 * 4 = 491,520 bytes, well within the
  // 1,024,000 already allocated; pointer and capacity therefore stay as they were.
  EXPECT_EQ(display_frames[2].height, 192);
  EXPECT_EQ(display_frames[2].capacity_bytes, 640 * 400 * 4);
}

TEST_F(RingTest, DisplayNowWithAutomaticDisplayOffBuildsOnTheCallingThread) {
  put(0, 0, 'A', 7);
  display_now();
  EXPECT_EQ(auto_display.load(), auto_display_mode::off);
  EXPECT_EQ(newest_stamp.load(), 1);
  // No display thread runs in this test, so a ready frame can only have come from the caller.
  ASSERT_NE(newest_ready(), nullptr);
}

TEST_F(RingTest, AFinishedFrameWakesTheWindowToDrawAndADroppedOneDoesNot) {
  put(0, 0, 'A', 7);
  display_now();
  EXPECT_EQ(test_platform::draw_wakes_requested(), 1);
  display_now();  // nothing changed: the build is dropped
  EXPECT_EQ(test_platform::draw_wakes_requested(), 1);
  put(0, 1, 'B', 7);
  display_now();
  EXPECT_EQ(test_platform::draw_wakes_requested(), 2);
}

// A stand-in display thread: builds while automatic display is on.
class display_loop {
 public:
  display_loop()
      : thread_([this] {
          // The mode is read again on every pass, so switching it off leaves the thread idling and
          // switching it on resumes building within about 2 ms.
          while (!stop_.load()) {
            if (auto_display.load() != auto_display_mode::off) display_update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
        }) {}
  // The flag must be set before the join, or the loop would never end; without the join,
  // destroying a running std::thread would terminate the program.
  ~display_loop() {
    stop_.store(true);
    thread_.join();
  }

 private:
  // Must stay declared before thread_: members are initialised in this order, and the new thread
  // reads the flag at once.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(RingTest, DisplayNowWithAutomaticDisplayOnWaitsForTheDisplayThread) {
  auto_display.store(auto_display_mode::on);
  display_loop loop;
  put(0, 0, 'A', 7);
  display_now();
  EXPECT_EQ(auto_display.load(), auto_display_mode::off);
  // The frame built by the display thread already shows the A.
  const display_frame* frame = newest_ready();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(pixels_of(frame), reference_text_picture(cells, columns, rows, palette));
  // Later prints are not seen until the next display_now ...
  const std::int64_t stamp = newest_stamp.load();
  put(0, 1, 'B', 7);
  // Some ten passes of the loop fit into this wait, so an unchanged stamp shows that the display
  // thread really is idle.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(newest_stamp.load(), stamp);
  // ... which now builds on this thread at once.
  display_now();
  EXPECT_EQ(newest_stamp.load(), stamp + 1);
  EXPECT_EQ(pixels_of(newest_ready()), reference_text_picture(cells, columns, rows, palette));
  resume_auto_display();
  EXPECT_EQ(auto_display.load(), auto_display_mode::on);
}

TEST_F(RingTest, DisplayNowGivesUpWhenTheExitSequenceHasBegun) {
  // With the mode on, display_now waits for another thread's picture, and none will come. Only
  // stop_requested can end the wait; if it were ignored, this test would hang.
  auto_display.store(auto_display_mode::on);  // no display thread builds
  std::thread exit_sequence([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stop_requested.store(1);
  });
  display_now();
  exit_sequence.join();
  EXPECT_EQ(auto_display.load(), auto_display_mode::off);
}

TEST_F(RingTest, PageStructureChangeHoldsOffBuildingWhileItRuns) {
  auto_display.store(auto_display_mode::on);
  // The fixture resets this flag to false. Here a loop really is running, so the change has a
  // display thread to agree the lock with.
  display_thread_started.store(true);
  display_loop loop;
  begin_page_structure_change();
  EXPECT_EQ(display_lock.load(), display_lock_state::granted);
  const std::int64_t stamp = newest_stamp.load();
  put(0, 0, 'Z', 7);
  // The loop keeps calling display_update during this wait with the mode still on, so only the
  // granted lock can be holding the stamp still.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(newest_stamp.load(), stamp);
  end_page_structure_change();
  EXPECT_EQ(display_lock.load(), display_lock_state::free);
  display_now();
  EXPECT_EQ(pixels_of(newest_ready()), reference_text_picture(cells, columns, rows, palette));
}

// The three threads at once: the program prints, the display thread builds,
// the window draws. Run under ThreadSanitizer this checks the hand-over;
// the final picture must be exact once the printing has stopped.
TEST_F(RingTest, PrintingBuildingAndDrawingConcurrently) {
  auto_display.store(auto_display_mode::on);
  window_resized(640, 400);
  std::atomic<bool> done{false};
  std::thread window([&] {
    while (!done.load()) {
      draw_window();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  {
    display_loop loop;
    for (int round = 0; round < 400; ++round) {
      // Row and column repeat together only after 400 rounds, the least common multiple of 25 and
      // 80, so each round writes a different cell. The attribute runs from 1 to 127 and never sets
      // the blink bit, as the reference picture takes no blink phase.
      put(round % rows, round % columns, static_cast<std::uint8_t>(round), static_cast<std::uint8_t>(round % 127 + 1));
      page_store(page.at_column, static_cast<std::int16_t>(round % columns + 1));
      page_store(page.cursor_visible, static_cast<std::uint8_t>(round % 2));
      // Longer than the loop's 2 ms sleep, so that builds fall between the prints as well as after
      // them.
      if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    // The reference picture knows no cursor, so it must be hidden before the last build.
    page_store(page.cursor_visible, std::uint8_t{0});
    display_now();
  }
  done.store(true);
  window.join();
  // The window thread may have stopped before the last picture was ready, so one more draw is made
  // here, after both other threads have been joined.
  draw_window();
  const display_frame* shown = shown_frame();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(pixels_of(shown), reference_text_picture(cells, columns, rows, palette));
  const auto uploads = graphics_double::uploads();
  ASSERT_FALSE(uploads.empty());
  EXPECT_EQ(uploads.back().pixels, pixels_of(shown));
}

}  // namespace
