// Shared set-up of the picture tests: a private 80 x 25 text page as the
// shown page, a fresh picture ring, renderer, presentation and graphics
// record, automatic display off.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/base/control.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/pages/palettes.h"
#include "runtime/display/display.h"
#include "runtime/display/hardware_images.h"
#include "runtime/display/picture_ring.h"
#include "runtime/display/presentation.h"
#include "runtime/display/text_render.h"
#include "runtime/platform/double/graphics_double.h"
#include "runtime/platform/double/test_platform.h"

// Gives each test a known starting point by resetting the global display state and publishing a
// page owned by the fixture as shown_page. Tests write cells with put, run a build, and read the
// result through newest_ready and pixels_of, or through build, which does both and checks for a
// dropped picture. TearDown puts the former page back before the fixture's own page is destroyed.
class display_test : public ::testing::Test {
 protected:
  static constexpr int columns = 80;
  static constexpr int rows = 25;
  static constexpr int width_px = 640;
  static constexpr int height_px = 400;

  void SetUp() override {
    test_platform::reset();
    graphics_double::reset();
    load_palettes_and_glyphs();
    init_display_frames();
    reset_text_renderer();
    reset_presentation();
    reset_hardware_images();
    display_tick.store(0);
    auto_display.store(auto_display_mode::off);
    display_lock.store(display_lock_state::free);
    full_screen_steps_requested.store(0);
    stop_requested.store(0);
    program_paused.store(0);
    display_thread_started.store(false);

    // Filled before its address is taken below: the page keeps a raw pointer into this vector, so
    // a test must not resize it.
    cells.assign(columns * rows, make_cell(32, 7));
    std::memcpy(palette, default_palette_256, sizeof palette);
    make_text_page(page, columns, rows);
    page.buffer = reinterpret_cast<std::uint8_t*>(cells.data());
    page.palette = palette;
    // Published last, once buffer and palette are in place.
    saved_shown_page = shown_page.exchange(&page);
  }

  void TearDown() override {
    shown_page.store(saved_shown_page);
    init_display_frames();
    reset_text_renderer();
    reset_hardware_images();
    auto_display.store(auto_display_mode::on);
    display_tick.store(0);
    stop_requested.store(0);
  }

  // Row and column count from 0, so (12, 40) is cell 1000. The index uses the fixed 80 columns
  // even if a test changes page.width, and nothing checks the range.
  void put(int row, int column, std::uint8_t character, std::uint8_t attribute) {
    cell_store(page, static_cast<std::uint32_t>(row * columns + column), make_cell(character, attribute));
  }

  // The ready frame with the largest stamp, as the window would pick it.
  static const display_frame* newest_ready() {
    // Only looks, without changing states as pick_frame_to_draw does. Null when no frame is ready;
    // a shown frame does not count.
    const display_frame* newest = nullptr;
    for (const auto& frame : display_frames) {
      if (frame.state() == frame_state::ready && (!newest || frame.stamp() > newest->stamp())) newest = &frame;
    }
    return newest;
  }
  static std::vector<std::uint32_t> pixels_of(const display_frame* frame) {
    // Copies the pixels, so the result outlives reuse of the frame. The frame must not be null.
    return {frame->pixels, frame->pixels + std::size_t(frame->width) * frame->height};
  }
  // Builds a frame and returns its picture (fails the test when dropped).
  std::vector<std::uint32_t> build() {
    const std::int64_t before = newest_stamp.load();
    display_update();
    EXPECT_GT(newest_stamp.load(), before);
    const display_frame* frame = newest_ready();
    EXPECT_NE(frame, nullptr);
    // A dropped build advances newest_stamp too, so the check above cannot detect it. If stamp 1
    // is ready and build 2 is dropped, 1 differs from 2 and the test fails.
    if (frame == nullptr || frame->stamp() != newest_stamp.load()) {
      ADD_FAILURE() << "the build was dropped";
      return {};
    }
    return pixels_of(frame);
  }
  std::uint32_t pixel(const std::vector<std::uint32_t>& picture, int x, int y) const {
    return picture[std::size_t(y) * width_px + x];
  }

  std::vector<std::uint16_t> cells;
  std::uint32_t palette[256] = {};
  screen_page page;
  screen_page* saved_shown_page = nullptr;
};
