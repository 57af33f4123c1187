// The picture ring under a window that moves frames while the builder scans:
// one exact interleaving step by step, then a builder and a drawer flat out.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "runtime/display/picture_ring.h"

namespace {

class PictureRingRace : public ::testing::Test {
 protected:
  void SetUp() override { reset_picture_ring(); }
  void TearDown() override {
    between_frame_scans_hook = nullptr;
    reset_picture_ring();
  }
};

// The window, run once between the builder's two scans.
void window_shows_newest() { pick_frame_to_draw(); }

// Nothing free when the builder looks; then the window shows the newest
// ready frame and frees the other two, so the scan for a ready frame finds
// none although two frames are free.
TEST_F(PictureRingRace, WindowFreeingFramesBetweenTheScansStillGivesAFrame) {
  set_frame(display_frames[0], frame_state::shown, 1);
  set_frame(display_frames[1], frame_state::ready, 2);
  set_frame(display_frames[2], frame_state::ready, 3);
  frame_counter.store(4);
  between_frame_scans_hook = window_shows_newest;

  display_frame* frame = take_frame_for_building();

  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->state(), frame_state::building);
  EXPECT_EQ(frame->stamp(), 4);
  EXPECT_EQ(display_frames[2].state(), frame_state::shown);  // the window's picture is untouched
  EXPECT_EQ(frame_counter.load(), 5);
}

// A ring that really has nothing to give (a second builder holds a frame
// against the rules) still reports it instead of looping.
TEST_F(PictureRingRace, SettledRingWithNothingFreeOrReadyGivesNull) {
  set_frame(display_frames[0], frame_state::shown, 1);
  set_frame(display_frames[1], frame_state::building, 2);
  set_frame(display_frames[2], frame_state::shown, 3);
  EXPECT_EQ(take_frame_for_building(), nullptr);
}

// TESSALINE_RING_BUILDS sets the number of builds (2 x 10^5 by default, a
// few seconds under ThreadSanitizer; 10^6 or more for a long run).
long builds_to_run() {
  const char* given = std::getenv("TESSALINE_RING_BUILDS");
  return given ? std::atol(given) : 200000;
}

// A builder and a drawer with no pause at all. The builder must get a frame
// every time, and the window must only ever move forward in build order.
// Every fourth time the builder gives up its time slice between its two
// scans, which widens the moment in which the window can move frames under
// it (a tenth of the builds failed that way before the scan was mended).
TEST_F(PictureRingRace, BuilderAndDrawerFlatOutNeverRunOutOfFrames) {
  const long builds = builds_to_run();
  between_frame_scans_hook = [] {
    static unsigned calls = 0;  // builder thread only
    if (++calls % 4 == 0) std::this_thread::yield();
  };
  std::atomic<bool> building_done{false};
  std::atomic<long> failures{0};
  std::atomic<long> backward_picks{0};
  std::thread window([&] {
    std::int64_t last_stamp = 0;
    while (!building_done.load(std::memory_order_relaxed)) {
      const display_frame* shown = pick_frame_to_draw();
      if (shown == nullptr) continue;
      const std::int64_t stamp = shown->stamp();
      if (stamp < last_stamp) backward_picks.fetch_add(1);
      last_stamp = stamp;
    }
  });
  for (long build = 0; build < builds; ++build) {
    display_frame* frame = take_frame_for_building();
    if (frame == nullptr) {
      failures.fetch_add(1);
      continue;
    }
    if (build % 7 == 3) drop_frame(*frame);  // an unchanged page gives its frame back
    else finish_frame(*frame);
  }
  building_done.store(true);
  window.join();
  EXPECT_EQ(failures.load(), 0) << "in " << builds << " builds";
  EXPECT_EQ(backward_picks.load(), 0);
}

}  // namespace
