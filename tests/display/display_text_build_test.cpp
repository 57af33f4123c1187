// Pixels of the text build against the page: colours, glyphs, incremental
// builds, blinking, the cursor and dropped builds.
#include <algorithm>

#include "display/display_test_fixture.h"
#include "display/render_reference.h"
#include "runtime/console/pages/page_structure_change.h"

namespace {

class TextBuildTest : public display_test {};

TEST_F(TextBuildTest, BlankPageIsBlack) {
  const auto picture = build();
  ASSERT_EQ(picture.size(), std::size_t(640 * 400));
  EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](std::uint32_t p) { return p == 0xFF000000; }));
}

TEST_F(TextBuildTest, FullBlockFillsItsCellInYellow) {
  put(3, 10, 219, 0x1E);
  const auto picture = build();
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 80 && x < 88 && y >= 48 && y < 64;
      ASSERT_EQ(pixel(picture, x, y), inside ? 0xFFFFFF55u : 0xFF000000u) << x << "," << y;
    }
  }
}

// Every code, control codes included, in every foreground and background.
TEST_F(TextBuildTest, AllCharactersInAllColoursMatchTheGlyphTable) {
  for (int i = 0; i < columns * rows; ++i) {
    const int code = i % 256;
    const std::uint8_t attribute = static_cast<std::uint8_t>((i / 256 * 37 + code) & 0x7F);
    put(i / columns, i % columns, static_cast<std::uint8_t>(code), attribute);
  }
  EXPECT_EQ(build(), reference_text_picture(cells, columns, rows, palette));
}

TEST_F(TextBuildTest, GlyphTablesAreCodePage437) {
  // A few unmistakable shapes: smiley, full block, the box corner, 'A'.
  EXPECT_EQ(glyph_rows_8x16[1 * 16 + 2], 0x7E);
  EXPECT_EQ(glyph_rows_8x16[1 * 16 + 4], 0xA5);
  EXPECT_TRUE(std::all_of(&glyph_rows_8x16[219 * 16], &glyph_rows_8x16[220 * 16], [](auto b) { return b == 0xFF; }));
  EXPECT_EQ(glyph_rows_8x16[0xDA * 16 + 15], 0x18);  // top-left corner: stem down to the bottom
  EXPECT_EQ(glyph_rows_8x8[0x41 * 8 + 0], 0x30);
  EXPECT_TRUE(std::none_of(&glyph_rows_8x8[32 * 8], &glyph_rows_8x8[33 * 8], [](auto b) { return b != 0; }));
  // The expanded tables hold 0 and 255 per pixel.
  EXPECT_EQ(glyph_pixels_8x16[219 * 128 + 5], 255);
  EXPECT_EQ(glyph_pixels_8x16[32 * 128 + 5], 0);
}

// The build copies the previous picture and draws only the changed cell: a
// mark left in the previous picture outside that cell survives.
TEST_F(TextBuildTest, OneChangedCellRedrawsOnlyItsPixels) {
  const auto first = build();
  display_frame* previous = const_cast<display_frame*>(newest_ready());
  previous->pixels[0] = 0xFF123456;  // cell (0, 0), unchanged on the page
  put(12, 40, 'X', 0x0F);
  const auto second = build();
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool in_cell = x >= 320 && x < 328 && y >= 192 && y < 208;
      if (!in_cell) {
        ASSERT_EQ(pixel(second, x, y), x == 0 && y == 0 ? 0xFF123456u : pixel(first, x, y));
      }
    }
  }
  auto expected = reference_text_picture(cells, columns, rows, palette);
  for (int y = 192; y < 208; ++y) {
    for (int x = 320; x < 328; ++x) ASSERT_EQ(pixel(second, x, y), pixel(expected, x, y));
  }
}

TEST_F(TextBuildTest, PaletteChangeForcesAFullBuild) {
  build();
  const_cast<display_frame*>(newest_ready())->pixels[0] = 0xFF123456;
  palette[0] = 0xFF202020;
  const auto picture = build();
  EXPECT_TRUE(std::all_of(picture.begin(), picture.end(), [](std::uint32_t p) { return p == 0xFF202020; }));
}

TEST_F(TextBuildTest, PageStructureChangeForcesAFullBuild) {
  build();
  const_cast<display_frame*>(newest_ready())->pixels[0] = 0xFF123456;
  begin_page_structure_change();
  put(0, 1, 'A', 7);
  end_page_structure_change();
  EXPECT_EQ(build(), reference_text_picture(cells, columns, rows, palette));
}

// The window freed every picture although the renderer thinks it has one.
TEST_F(TextBuildTest, MissingPreviousPictureGivesTheAlertAndAFullBuild) {
  build();
  for (auto& frame : display_frames) set_frame(frame, frame_state::free, 0);
  put(5, 5, 'Q', 0x1F);
  EXPECT_EQ(build(), reference_text_picture(cells, columns, rows, palette));
  const auto boxes = test_platform::shown_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Alert");
  EXPECT_EQ(boxes[0].text, "Text Screen Update: Failed to locate previous frame's data for comparison");
}

TEST_F(TextBuildTest, UnchangedPageDropsTheBuild) {
  put(0, 0, 'A', 7);
  build();
  const std::int64_t built = newest_stamp.load();
  for (int i = 0; i < 3; ++i) {
    display_update();
    // The stamp advances, yet no new picture is ready.
    EXPECT_EQ(newest_stamp.load(), built + 1 + i);
    EXPECT_EQ(newest_ready()->stamp(), built);
  }
  int free_frames = 0;
  for (const auto& frame : display_frames) free_frames += frame.state() == frame_state::free;
  EXPECT_EQ(free_frames, 2);
}

TEST_F(TextBuildTest, PhaseChangeThatShowsNowhereDropsTheBuild) {
  put(0, 0, 'A', 7);  // no blinking cell, cursor hidden
  display_tick.store(0);
  build();
  const std::int64_t built = newest_ready()->stamp();
  display_tick.store(8);  // both phases change
  display_update();
  EXPECT_EQ(newest_ready()->stamp(), built);
  page_store(page.at_column, std::int16_t{5});  // the hidden cursor moves
  display_update();
  EXPECT_EQ(newest_ready()->stamp(), built);
  // A shown cursor appears with its next visible phase.
  page.cursor_visible = 1;
  display_tick.store(16);  // hidden phase: still nothing to show
  display_update();
  EXPECT_EQ(newest_ready()->stamp(), built);
  display_tick.store(24);
  EXPECT_EQ(pixel(build(), 4 * 8, 14), 0xFFAAAAAAu);
}

// Attribute 0x8F: white on black, blinking. Hidden while bit 3 of the tick is set.
TEST_F(TextBuildTest, BlinkingCellAlternatesEveryEightTicks) {
  put(0, 0, 219, 0x8F);
  struct step {
    std::uint32_t tick;
    std::uint32_t expected;
  };
  const step steps[] = {{0, 0xFFFFFFFF},  {7, 0xFFFFFFFF},  {8, 0xFF000000}, {15, 0xFF000000},
                        {16, 0xFFFFFFFF}, {24, 0xFF000000}, {32, 0xFFFFFFFF}};
  std::uint32_t previous_phase = 99;
  for (const step& s : steps) {
    display_tick.store(s.tick);
    const std::uint32_t phase = (s.tick >> 3) & 1;
    if (phase == previous_phase) {
      display_update();  // same phase, nothing changed: dropped
    }
    const auto picture = phase == previous_phase ? pixels_of(newest_ready()) : build();
    EXPECT_EQ(pixel(picture, 3, 5), s.expected) << "tick " << s.tick;
    EXPECT_EQ(pixel(picture, 8, 0), 0xFF000000u);
    previous_phase = phase;
  }
}

TEST(CursorShapeTable, LinesForEachShape) {
  struct row {
    int start, end, height, first_line, count;
  };
  const row table[] = {
      {0, 0, 16, 0, 1},                         // E = 0, S = 0: line 0
      {5, 0, 16, 0, 0},                         // E = 0, S != 0: none
      {9, 6, 16, 6, 10},                        // E < S: from E to the end
      {3, 3, 16, 3, 1},                         // S = E <= 3
      {4, 4, 16, 14, 1},                        // S = E > 3: bottom line (14 in the 8 x 16 set)
      {4, 4, 8, 7, 1},                          //   ... the last line otherwise
      {0, 3, 16, 0, 4},                         // S <= 1, E <= 3
      {1, 2, 16, 1, 2},   {1, 7, 16, 1, 15},    // S <= 1, E > 3: to the end
      {2, 3, 16, 2, 2},                         // S = 2, E = 3
      {2, 4, 16, 12, 3},                        // S = 2, E = 4: three lines up from the bottom
      {2, 9, 16, 2, 14},                        // S = 2, E > 4: to the end
      {6, 7, 16, 13, 2},                        // S >= 3, E = S + 1
      {6, 8, 16, 12, 3},                        // S >= 3, E = S + 2
      {3, 12, 16, 8, 8},                        // S >= 3, E > S + 2: lower half
      {3, 12, 14, 7, 7},  {20, 20, 16, 14, 1},  // beyond the cell: still the bottom line
      {30, 25, 16, 0, 0},                       // downwards from a line outside the cell: nothing
  };
  for (const row& r : table) {
    const cursor_lines lines = cursor_shape(r.start, r.end, r.height);
    EXPECT_EQ(lines.count, r.count) << r.start << "-" << r.end << " in " << r.height;
    if (r.count > 0) {
      EXPECT_EQ(lines.first_line, r.first_line) << r.start << "-" << r.end << " in " << r.height;
    }
  }
}

// The cursor in its phase, drawn in the cell's foreground at line 14.
TEST_F(TextBuildTest, ParkedCursorMovesToTheNextRowExceptOnTheLastRow) {
  page.cursor_visible = 1;
  display_tick.store(8);  // cursor phase
  struct place {
    std::int16_t at_row, at_column;
    int cursor_row, cursor_column;
  };
  const place places[] = {{5, 80, 5, 0}, {25, 80, 24, 79}};
  for (const place& p : places) {
    SCOPED_TRACE(p.at_row);
    page_store(page.at_row, p.at_row);
    page_store(page.at_column, p.at_column);
    page_store(page.parked, std::uint8_t{2});
    invalidate_text_renderer();
    const auto picture = build();
    const int x = p.cursor_column * 8, y = p.cursor_row * 16;
    for (int line = 0; line < 16; ++line) {
      EXPECT_EQ(pixel(picture, x + 3, y + line), line == 14 ? 0xFFAAAAAAu : 0xFF000000u) << line;
    }
    if (p.at_row != 25) {
      EXPECT_EQ(pixel(picture, (p.at_column - 1) * 8 + 3, (p.at_row - 1) * 16 + 14), 0xFF000000u);
    }
  }
}

TEST_F(TextBuildTest, CursorBlinksWithItsPhaseAndFollowsTheCell) {
  page.cursor_visible = 1;
  page_store(page.at_row, std::int16_t{2});
  page_store(page.at_column, std::int16_t{3});
  display_tick.store(8);
  EXPECT_EQ(pixel(build(), 16, 16 + 14), 0xFFAAAAAAu);
  display_tick.store(16);
  EXPECT_EQ(pixel(build(), 16, 16 + 14), 0xFF000000u);
  display_tick.store(24);
  EXPECT_EQ(pixel(build(), 16, 16 + 14), 0xFFAAAAAAu);
  // Moving away clears the old cell at once.
  page_store(page.at_column, std::int16_t{4});
  EXPECT_EQ(pixel(build(), 16, 16 + 14), 0xFF000000u);
}

TEST(GlyphSets, MetricsByFontId) {
  struct row {
    std::uint32_t font_id;
    int width, height, first_row;
    bool doubled;
  };
  const row table[] = {{16, 8, 16, 0, false}, {14, 8, 14, 1, false}, {8, 8, 8, 0, false},
                       {17, 16, 16, 0, true}, {15, 16, 14, 1, true}, {9, 16, 8, 0, true}};
  for (const row& r : table) {
    const glyph_set set = glyph_set_for_font(r.font_id);
    EXPECT_EQ(set.width_px, r.width) << r.font_id;
    EXPECT_EQ(set.height_px, r.height) << r.font_id;
    EXPECT_EQ(set.first_row, r.first_row) << r.font_id;
    EXPECT_EQ(set.doubled, r.doubled) << r.font_id;
  }
}

TEST_F(TextBuildTest, DoubledGlyphsDrawEachPixelTwice) {
  page.font_id = 9;  // 16 x 8
  page.width = 40;
  put(0, 0, 'A', 0x0F);
  const auto picture = build();
  const display_frame* frame = newest_ready();
  ASSERT_EQ(frame->width, 640);
  ASSERT_EQ(frame->height, 200);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t expected = (glyph_rows_8x8['A' * 8 + y] & (0x80 >> x)) ? 0xFFFFFFFF : 0xFF000000;
      EXPECT_EQ(picture[std::size_t(y) * 640 + 2 * x], expected);
      EXPECT_EQ(picture[std::size_t(y) * 640 + 2 * x + 1], expected);
    }
  }
}

}  // namespace
