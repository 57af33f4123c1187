// draw_window through the recording graphics double: when it draws, where
// the picture goes in the window, uploads, full-screen cycling, alerts.
#include <algorithm>
#include <string>

#include "display/display_test_fixture.h"

namespace {

using graphics::texture_filter;
using graphics_double::drawn_rectangle;

class PresentationTest : public display_test {
 protected:
  void SetUp() override {
    display_test::SetUp();
    window_resized(640, 400);  // the reshape of window creation
  }
  // The textured rectangles of the last draw_window and its black fills.
  static std::vector<drawn_rectangle> textured() {
    std::vector<drawn_rectangle> out;
    for (const auto& r : graphics_double::rectangles()) {
      if (r.texture != 0) out.push_back(r);
    }
    return out;
  }
  static std::vector<drawn_rectangle> fills() {
    std::vector<drawn_rectangle> out;
    for (const auto& r : graphics_double::rectangles()) {
      if (r.texture == 0) out.push_back(r);
    }
    return out;
  }
  static void expect_rectangle(const drawn_rectangle& r, float x0, float y0, float x1, float y1) {
    EXPECT_FLOAT_EQ(r.x0, x0);
    EXPECT_FLOAT_EQ(r.y0, y0);
    EXPECT_FLOAT_EQ(r.x1, x1);
    EXPECT_FLOAT_EQ(r.y1, y1);
  }
  void new_picture() {
    put(0, 0, static_cast<std::uint8_t>(++counter_), 7);
    display_update();
  }
  int counter_ = 0;
};

TEST_F(PresentationTest, NothingIsDrawnBeforeTheFirstFrame) {
  draw_window();
  EXPECT_TRUE(graphics_double::rectangles().empty());
  EXPECT_EQ(graphics_double::clears(), 0);
  EXPECT_EQ(test_platform::buffer_swaps(), 0);
}

TEST_F(PresentationTest, FrameIsDrawnOneToOneWithInsetTextureCoordinates) {
  new_picture();
  draw_window();
  const auto drawn = textured();
  ASSERT_EQ(drawn.size(), 1u);
  expect_rectangle(drawn[0], 0, 0, 640, 400);
  EXPECT_FLOAT_EQ(drawn[0].s0, 0.01f / 640);
  EXPECT_FLOAT_EQ(drawn[0].s1, 639.99f / 640);
  EXPECT_FLOAT_EQ(drawn[0].t0, 0.01f / 400);
  EXPECT_FLOAT_EQ(drawn[0].t1, 399.99f / 400);
  EXPECT_EQ(drawn[0].filter, texture_filter::nearest);
  EXPECT_FALSE(drawn[0].blending);
  EXPECT_EQ(graphics_double::last_projection_width(), 640);
  EXPECT_EQ(graphics_double::last_projection_height(), 400);
  EXPECT_EQ(test_platform::buffer_swaps(), 1);
  const auto uploads = graphics_double::uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].pixels, pixels_of(shown_frame()));
}

TEST_F(PresentationTest, TextureIsUploadedOnlyWhenAnotherFrameIsShown) {
  new_picture();
  draw_window();
  display_update();  // unchanged page: the build is dropped
  draw_window();     // same picture, window intact: nothing to paint
  EXPECT_EQ(textured().size(), 1u);
  EXPECT_EQ(test_platform::buffer_swaps(), 1);
  test_platform::expose_window();  // uncovered: painted again from the same texture
  draw_window();
  EXPECT_EQ(textured().size(), 2u);
  EXPECT_EQ(graphics_double::uploads().size(), 1u);
  EXPECT_EQ(test_platform::buffer_swaps(), 2);
  new_picture();
  draw_window();
  // A new picture of the same size goes into the texture already there,
  // only the cell row that changed.
  const auto uploads = graphics_double::uploads();
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_TRUE(uploads[1].replaced);
  EXPECT_EQ(uploads[1].texture, uploads[0].texture);
  EXPECT_EQ(uploads[1].first_row, 0);
  EXPECT_EQ(uploads[1].end_row, 16);
  const auto shown = pixels_of(shown_frame());
  EXPECT_TRUE(std::equal(uploads[1].pixels.begin(), uploads[1].pixels.end(), shown.begin()));
  EXPECT_TRUE(graphics_double::deleted_textures().empty());
  EXPECT_EQ(hardware_images_in_use(), 1);
}

TEST(PicturePlacement, FiveCases) {
  struct row {
    const char* name;
    int W, H;
    full_screen_mode mode;
    double scale_x, scale_y;
    int offset_x, offset_y;
    bool smoothing, margins;
  };
  const row table[] = {
      {"same size, full screen", 640, 400, full_screen_mode::stretched, 1, 1, 0, 0, false, false},
      {"windowed, larger window", 1000, 800, full_screen_mode::windowed, 1, 1, 0, 0, true, false},
      {"stretched", 1280, 1024, full_screen_mode::stretched, 2, 2.56, 0, 0, true, false},
      {"aspect kept, equal aspects", 1280, 800, full_screen_mode::aspect_kept, 2, 2, 0, 0, true, false},
      {"aspect kept, wider window", 1920, 1000, full_screen_mode::aspect_kept, 2.5, 2.5, 160, 0, true, true},
      {"aspect kept, taller window", 1280, 1024, full_screen_mode::aspect_kept, 2, 2, 0, 112, true, true},
  };
  for (const row& r : table) {
    const picture_placement p = place_picture(640, 400, r.W, r.H, r.mode);
    EXPECT_DOUBLE_EQ(p.scale_x, r.scale_x) << r.name;
    EXPECT_DOUBLE_EQ(p.scale_y, r.scale_y) << r.name;
    EXPECT_EQ(p.offset_x, r.offset_x) << r.name;
    EXPECT_EQ(p.offset_y, r.offset_y) << r.name;
    EXPECT_EQ(p.smoothing_allowed, r.smoothing) << r.name;
    EXPECT_EQ(p.aspect_margins, r.margins) << r.name;
  }
}

TEST(PicturePlacement, RectangleMappingRoundsAndSwapsEnds) {
  picture_placement p;
  p.scale_x = 1.5;
  p.scale_y = 2.0;
  p.offset_x = 10;
  // Reversed destination ends are swapped together with their source ends.
  const mapped_rectangle r = map_rectangle(p, 7, 0, 0, 3, 7, 0, 0, 3, 8, 4);
  EXPECT_EQ(r.x0, 10);       // round(0 * 1.5) + 10
  EXPECT_EQ(r.x1, 10 + 12);  // truncate(8 * 1.5 + 0.99)
  EXPECT_EQ(r.y1, 8);
  EXPECT_FLOAT_EQ(r.s0, 0.01f / 8);
  EXPECT_FLOAT_EQ(r.s1, 7.99f / 8);
  p.scale_x = 2.5;
  EXPECT_EQ(map_rectangle(p, 1, 0, 1, 0, 1, 0, 1, 0, 8, 4).x0, 12);  // 2.5 rounds to even: 2
  EXPECT_EQ(map_rectangle(p, 3, 0, 3, 0, 3, 0, 3, 0, 8, 4).x0, 18);  // 7.5 rounds to even: 8
}

// Full screen on a 1280 x 1024 screen, through draw_window.
TEST_F(PresentationTest, FiveAltEnterStepsCycleThroughTheFullScreenVariants) {
  new_picture();
  draw_window();
  struct step {
    full_screen_mode mode;
    bool smooth;
    texture_filter filter;
    float x0, y0, x1, y1;
    int fills;
  };
  const step steps[] = {
      {full_screen_mode::stretched, false, texture_filter::nearest, 0, 0, 1280, 1024, 0},
      {full_screen_mode::stretched, true, texture_filter::linear, 0, 0, 1280, 1024, 0},
      {full_screen_mode::aspect_kept, false, texture_filter::nearest, 0, 112, 1280, 912, 2},
      {full_screen_mode::aspect_kept, true, texture_filter::linear, 0, 112, 1280, 912, 2},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.mode) * 10 + s.smooth);
    full_screen_steps_requested.fetch_add(1);  // Alt+Enter
    graphics_double::clear_record();
    draw_window();
    if (test_platform::full_screen_calls() == 1 && presentation.window_width != 1280) {
      window_resized(1280, 1024);  // the screen's reshape
      graphics_double::clear_record();
      draw_window();
    }
    EXPECT_EQ(presentation.full_screen, s.mode);
    EXPECT_EQ(presentation.smooth, s.smooth);
    const auto drawn = textured();
    ASSERT_EQ(drawn.size(), 1u);
    expect_rectangle(drawn[0], s.x0, s.y0, s.x1, s.y1);
    EXPECT_EQ(drawn[0].filter, s.filter);
    EXPECT_EQ(fills().size(), std::size_t(s.fills));
  }
  EXPECT_EQ(test_platform::full_screen_calls(), 1);
  const auto margins = fills();
  expect_rectangle(margins[0], 0, 0, 1280, 112);
  expect_rectangle(margins[1], 0, 912, 1280, 1024);

  // The fifth step goes back to the window at the picture's size.
  full_screen_steps_requested.fetch_add(1);  // Alt+Enter
  draw_window();
  EXPECT_EQ(presentation.full_screen, full_screen_mode::windowed);
  EXPECT_EQ(test_platform::last_resize_width(), 640);
  EXPECT_EQ(test_platform::last_resize_height(), 400);
  window_resized(640, 400);
  graphics_double::clear_record();
  draw_window();
  ASSERT_EQ(textured().size(), 1u);
  expect_rectangle(textured()[0], 0, 0, 640, 400);
  EXPECT_EQ(textured()[0].filter, texture_filter::nearest);
}

// The browser leaves full screen by itself (Esc) in each mode of the
// cycle: the mode goes back to windowed, and the next Alt+Enter starts the
// cycle again at stretched, with the window asked for full screen anew.
TEST_F(PresentationTest, LeavingFullScreenByItselfBringsTheCycleBackToTheStart) {
  new_picture();
  draw_window();
  auto press_alt_enter = [] {
    full_screen_steps_requested.fetch_add(1);
    draw_window();
  };
  for (int steps_before = 1; steps_before <= 4; ++steps_before) {
    SCOPED_TRACE(steps_before);
    const int calls_before = test_platform::full_screen_calls();
    for (int step = 0; step < steps_before; ++step) {
      press_alt_enter();
      if (step == 0) window_resized(1280, 1024);  // the screen's reshape
    }
    ASSERT_NE(presentation.full_screen, full_screen_mode::windowed);
    test_platform::leave_full_screen();
    window_resized(640, 400);
    draw_window();
    EXPECT_EQ(presentation.full_screen, full_screen_mode::windowed);
    EXPECT_FALSE(presentation.smooth);
    press_alt_enter();
    EXPECT_EQ(presentation.full_screen, full_screen_mode::stretched);
    EXPECT_FALSE(presentation.smooth);
    EXPECT_EQ(test_platform::full_screen_calls(), calls_before + 2);
    test_platform::leave_full_screen();
    window_resized(640, 400);
    draw_window();
  }
}

// Presses that pile up before the window has carried out the last request,
// in any grouping between draws and reshapes, each step the cycle once:
// windowed, stretched, stretched and smooth, aspect kept, aspect kept and
// smooth, windowed again.
TEST_F(PresentationTest, EveryAltEnterStepsTheCycleHoweverThePressesFallBetweenDraws) {
  struct press_case {
    const char* name;
    std::vector<int> presses_per_draw;  // Alt+Enter presses before each draw
    bool reshape_after_each_draw;       // else the window system answers at the end
  };
  const press_case cases[] = {
      {"five at once", {5}, true},
      {"ten at once", {10}, true},
      {"one per draw, reshapes late", {1, 1, 1, 1, 1}, false},
      {"two per draw", {2, 2, 1}, true},
      {"three then two, reshapes late", {3, 2}, false},
      {"fifteen in uneven groups", {4, 1, 3, 2, 5}, true},
      {"seven in uneven groups, reshapes late", {2, 4, 1}, false},
      {"six as in auto-repeat", {1, 1, 1, 1, 1, 1}, true},
  };
  struct cycle_state {
    full_screen_mode mode;
    bool smooth;
  };
  const cycle_state cycle[] = {{full_screen_mode::windowed, false},
                               {full_screen_mode::stretched, false},
                               {full_screen_mode::stretched, true},
                               {full_screen_mode::aspect_kept, false},
                               {full_screen_mode::aspect_kept, true}};
  for (const press_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_presentation();
    window_resized(640, 400);
    test_platform::reset();
    new_picture();
    draw_window();
    // The window system: entering full screen or a resize ends with a reshape
    // to the new size, here at once after the draw or only at the end.
    int full_screen_calls_seen = 0, resizes_seen = 0;
    auto answer_window_system = [&] {
      if (test_platform::full_screen_calls() != full_screen_calls_seen) {
        full_screen_calls_seen = test_platform::full_screen_calls();
        window_resized(1280, 1024);
      }
      if (test_platform::resize_calls() != resizes_seen) {
        resizes_seen = test_platform::resize_calls();
        window_resized(test_platform::last_resize_width(), test_platform::last_resize_height());
      }
    };
    int presses = 0;
    for (int group : c.presses_per_draw) {
      full_screen_steps_requested.fetch_add(group);
      presses += group;
      new_picture();
      draw_window();
      if (c.reshape_after_each_draw) answer_window_system();
    }
    for (int settle = 0; settle < 4; ++settle) {
      answer_window_system();
      draw_window();
    }
    const cycle_state expected = cycle[presses % 5];
    EXPECT_EQ(presentation.full_screen, expected.mode);
    EXPECT_EQ(presentation.smooth, expected.smooth);
    EXPECT_FALSE(presentation.full_screen_request.has_value());
    if (expected.mode == full_screen_mode::windowed) {
      EXPECT_EQ(presentation.window_width, 640);
      EXPECT_EQ(presentation.window_height, 400);
    } else {
      EXPECT_EQ(presentation.window_width, 1280);
    }
  }
}

TEST_F(PresentationTest, FullScreenRequestWaitsForAPendingResize) {
  new_picture();
  presentation.resize_pending = true;
  step_full_screen_cycle();
  draw_window();
  EXPECT_EQ(test_platform::full_screen_calls(), 0);
  EXPECT_EQ(presentation.full_screen_request, full_screen_mode::stretched);
  window_resized(640, 400);
  draw_window();
  EXPECT_EQ(test_platform::full_screen_calls(), 1);
  EXPECT_EQ(presentation.full_screen, full_screen_mode::stretched);
}

TEST_F(PresentationTest, MaximisedWindowIsPutBackToThePictureSize) {
  new_picture();
  window_resized(1280, 1000);
  draw_window();
  EXPECT_EQ(test_platform::resize_calls(), 1);
  EXPECT_EQ(test_platform::last_resize_width(), 640);
  EXPECT_EQ(test_platform::last_resize_height(), 400);
  EXPECT_TRUE(presentation.resize_pending);
  // Until the reshape comes, the picture sits 1:1 in the top-left corner.
  ASSERT_EQ(textured().size(), 1u);
  expect_rectangle(textured()[0], 0, 0, 640, 400);
  EXPECT_EQ(graphics_double::last_projection_width(), 1280);
}

// Pause freezes the picture: frames built meanwhile wait, and a window
// that was covered or unmapped gets the frozen picture back at once.
TEST_F(PresentationTest, PausedProgramKeepsItsPictureAndPaintsItAgainAfterAnExpose) {
  new_picture();
  draw_window();
  const display_frame* frozen = shown_frame();
  ASSERT_NE(frozen, nullptr);
  const std::vector<std::uint32_t> frozen_pixels = pixels_of(frozen);
  program_paused.store(1);
  new_picture();
  draw_window();
  EXPECT_EQ(test_platform::buffer_swaps(), 1);
  EXPECT_EQ(shown_frame(), frozen);

  test_platform::expose_window();
  draw_window();
  EXPECT_EQ(test_platform::buffer_swaps(), 2);
  EXPECT_EQ(textured().size(), 2u);                  // the picture painted a second time
  ASSERT_EQ(graphics_double::uploads().size(), 1u);  // still the frozen picture's texture
  EXPECT_EQ(graphics_double::uploads().back().pixels, frozen_pixels);
  EXPECT_EQ(shown_frame(), frozen);

  program_paused.store(0);
  draw_window();
  EXPECT_EQ(test_platform::buffer_swaps(), 3);
  EXPECT_NE(shown_frame(), frozen);
  EXPECT_NE(graphics_double::uploads().back().pixels, frozen_pixels);
}

// Paused before anything was shown: the first picture is the one frozen.
TEST_F(PresentationTest, PauseBeforeTheFirstPictureShowsAndFreezesTheFirstPicture) {
  program_paused.store(1);
  new_picture();
  draw_window();
  EXPECT_EQ(test_platform::buffer_swaps(), 1);
  const display_frame* frozen = shown_frame();
  new_picture();
  draw_window();
  EXPECT_EQ(test_platform::buffer_swaps(), 1);
  EXPECT_EQ(shown_frame(), frozen);
}

// Where the GL copies textures into the window, a whole present of a picture
// that fills the window 1:1 is a copy with no clear; every other placement,
// and a texture the GL cannot copy, is still cleared and drawn.
TEST_F(PresentationTest, WholePictureIsCopiedOnlyWhereItFillsTheWindowOneToOne) {
  struct copy_case {
    const char* name;
    bool fail_exact, fail_padded;  // texture uploads that fail
    bool full_screen;              // one Alt+Enter: stretched to 1280 x 1024
    bool copied;
  };
  const copy_case cases[] = {
      {"window of the picture's size", false, false, false, true},
      {"padded texture", true, false, false, true},
      {"mipmapped texture", true, true, false, false},
      {"stretched full screen", false, false, true, false},
  };
  for (const copy_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_presentation();
    test_platform::reset();
    graphics_double::reset();
    graphics_double::offer_window_copies(true);
    graphics_double::fail_uploads(c.fail_exact, c.fail_padded, false);
    window_resized(640, 400);
    new_picture();
    if (c.full_screen) {
      full_screen_steps_requested.fetch_add(1);
      draw_window();
      window_resized(1280, 1024);
    }
    graphics_double::clear_record();
    const int swaps_before = test_platform::buffer_swaps();
    draw_window();
    EXPECT_EQ(test_platform::buffer_swaps(), swaps_before + 1);
    const auto copies = graphics_double::window_copies();
    if (c.copied) {
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(copies[0].texture, graphics_double::uploads().back().texture);
      EXPECT_EQ(copies[0].width, 640);
      EXPECT_EQ(copies[0].height, 400);
      EXPECT_EQ(copies[0].limit_y0, -1);  // the whole window
      EXPECT_EQ(graphics_double::clears(), 0);
      EXPECT_TRUE(textured().empty());
    } else {
      EXPECT_TRUE(copies.empty());
      EXPECT_EQ(graphics_double::clears(), 1);
      EXPECT_EQ(textured().size(), 1u);
    }
  }
}

TEST_F(PresentationTest, UploadFallsBackToPaddedTextures) {
  graphics_double::fail_uploads(true, false, false);
  new_picture();
  draw_window();
  const auto drawn = textured();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].s1, 639.99f / 1024);
  EXPECT_FLOAT_EQ(drawn[0].t1, 399.99f / 512);
  expect_rectangle(drawn[0], 0, 0, 640, 400);
}

TEST_F(PresentationTest, FailedUploadShowsTheAlerts) {
  graphics_double::fail_uploads(true, true, true);
  new_picture();
  draw_window();
  EXPECT_TRUE(textured().empty());
  const auto boxes = test_platform::shown_boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "gluBuild2DMipmaps failed");
  EXPECT_EQ(boxes[1].text, std::to_string(0x505));
  EXPECT_EQ(boxes[2].text, "Invalid software_screen_hardware_frame!!");
  for (const auto& box : boxes) EXPECT_EQ(box.caption, "Alert");
  EXPECT_EQ(hardware_images_in_use(), 0);
}

TEST_F(PresentationTest, TextureHandleFreedElsewhereShowsTheAlert) {
  new_picture();
  draw_window();
  free_hardware_img(presentation.software_screen_hardware_frame);
  window_resized(640, 400);  // forces a redraw of the same frame
  draw_window();
  const auto boxes = test_platform::shown_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Invalid software_screen_hardware_frame!");
}

TEST(HardwareImageTable, HandlesAreReusedLastFreedFirst) {
  test_platform::reset();
  reset_hardware_images();
  std::int32_t handles[40];
  for (auto& h : handles) h = add_hardware_image();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(handles[i], i + 1);
  hardware_image* record = find_hardware_image(20);
  record->width = 99;
  free_hardware_img(7);
  free_hardware_img(20);
  EXPECT_EQ(find_hardware_image(20), nullptr);
  EXPECT_EQ(find_hardware_image(0), nullptr);
  EXPECT_EQ(find_hardware_image(41), nullptr);
  EXPECT_EQ(add_hardware_image(), 20);
  EXPECT_EQ(find_hardware_image(20), record);  // records never move
  EXPECT_EQ(record->width, 0);                 // and are zero-filled on reuse
  EXPECT_EQ(add_hardware_image(), 7);
  EXPECT_EQ(add_hardware_image(), 41);
  EXPECT_TRUE(test_platform::shown_boxes().empty());
  free_hardware_img(77);
  const auto boxes = test_platform::shown_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "free_hardware_img: image does not exist");
  reset_hardware_images();
}

}  // namespace
