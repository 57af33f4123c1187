// The changed rows of each build and what the window does with them: which
// rows it uploads, draws and presents, across skipped and dropped pictures,
// and when it falls back to a whole upload and a swap.
#include <algorithm>
#include <random>
#include <utility>

#include "display/display_test_fixture.h"

namespace {

using row_pair = std::pair<int, int>;

class BandTest : public display_test {
 public:
  // The double's window offers present_rows, as window_create tells.
  static void offer_present_rows() {
    test_platform::offer_present_rows(true);
    use_window_features(test_platform::offered_features());
  }
  // A change on cell row 1 and a build of it.
  void build_change(int i) {
    put(1, 1, static_cast<std::uint8_t>(i), 7);
    display_update();
  }

 protected:
  void SetUp() override {
    display_test::SetUp();
    window_resized(640, 400);  // the reshape of window creation
    offer_present_rows();
  }

  // Brings a model of the texture up to the uploads recorded since the last
  // call, and clears the record.
  static void apply_uploads(std::vector<std::uint32_t>* texture) {
    for (const auto& upload : graphics_double::uploads()) {
      texture->resize(std::size_t(upload.width) * upload.height);
      std::copy(upload.pixels.begin(), upload.pixels.end(),
                texture->begin() + std::ptrdiff_t(upload.first_row) * upload.width);
    }
    graphics_double::clear_record();
  }
  static row_pair rows_of(pixel_rows rows) { return {rows.first, rows.end}; }
  static row_pair last_upload_rows() {
    const auto uploads = graphics_double::uploads();
    return uploads.empty() ? row_pair{-1, -1} : row_pair{uploads.back().first_row, uploads.back().end_row};
  }
  // Back to a fresh ring, renderer, window and records.
  void restart() {
    cells.assign(columns * rows, make_cell(32, 7));
    test_platform::reset();
    graphics_double::reset();
    init_display_frames();
    reset_text_renderer();
    reset_presentation();
    reset_hardware_images();
    window_resized(640, 400);
    offer_present_rows();
  }
  // A first picture shown the full way, and the records cleared after it.
  void show_first_picture() {
    put(12, 40, 'A', 7);
    build();
    draw_window();
    ASSERT_EQ(test_platform::buffer_swaps(), 1);
  }
};

TEST_F(BandTest, ABuildRecordsTheRowsOfTheCellsItDrew) {
  struct band_case {
    const char* name;
    std::vector<std::pair<int, int>> cells;  // (row, column) changed
    row_pair rows;
  };
  const band_case cases[] = {
      {"top row", {{0, 5}}, {0, 16}},
      {"bottom row", {{24, 79}}, {384, 400}},
      {"two rows apart: the band between", {{3, 0}, {10, 70}}, {48, 176}},
      {"one whole row", {{7, 0}, {7, 40}, {7, 79}}, {112, 128}},
  };
  put(12, 40, 'A', 7);
  build();
  EXPECT_EQ(rows_of(newest_ready()->changed_rows), row_pair(0, 400));  // the first build is a full one
  std::uint8_t character = 'a';
  for (const band_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [row, column] : c.cells) put(row, column, character, 7);
    ++character;
    build();
    EXPECT_EQ(rows_of(newest_ready()->changed_rows), c.rows);
  }
  // The cursor moving from row 0 to row 24 redraws both cells (phase 1 shows it).
  page.cursor_visible = 1;
  display_tick.store(8);
  build();
  page.at_row = 25;
  display_tick.store(16);  // the phase turns too: the new cell is drawn without the cursor
  build();
  EXPECT_EQ(rows_of(newest_ready()->changed_rows), row_pair(0, 400));
}

TEST_F(BandTest, TheWindowSendsAndPresentsTheRowsOfEveryBuildSinceItsPicture) {
  show_first_picture();
  struct step {
    const char* name;
    std::vector<int> changed_rows_per_build;  // a cell row per build; -1 an unchanged (dropped) build
    row_pair band;                            // uploaded, drawn and presented
  };
  // Three pictures built between draws: with three frames in the ring the
  // oldest unseen one is built over, and its rows must still reach the
  // screen.
  const step steps[] = {
      {"one build at the top", {0}, {0, 16}},
      {"one build at the bottom", {24}, {384, 400}},
      {"a picture skipped", {5, 20}, {80, 336}},
      {"a picture dropped unseen", {2, 12, 3}, {32, 208}},
      {"a dropped build after a change", {9, -1}, {144, 160}},
  };
  std::uint8_t character = 'a';
  for (const step& s : steps) {
    SCOPED_TRACE(s.name);
    test_platform::reset();  // counters and presented rows
    offer_present_rows();
    graphics_double::clear_record();
    for (int row : s.changed_rows_per_build) {
      if (row >= 0) put(row, 10, character++, 7);
      display_update();
    }
    draw_window();
    EXPECT_EQ(last_upload_rows(), s.band);
    EXPECT_EQ(graphics_double::row_limits(), std::vector<row_pair>{s.band});
    EXPECT_EQ(test_platform::presented_rows(), std::vector<row_pair>{s.band});
    EXPECT_EQ(test_platform::buffer_swaps(), 0);
    EXPECT_EQ(graphics_double::clears(), 0);
  }
}

TEST_F(BandTest, RandomChangesKeepTheTextureEqualToThePicture) {
  std::mt19937 random(20261213);
  std::vector<std::uint32_t> texture;
  for (int round = 0; round < 300; ++round) {
    const int builds = static_cast<int>(random() % 4);
    for (int b = 0; b < builds; ++b) {
      switch (random() % 4) {
        case 0:
          put(static_cast<int>(random() % rows), static_cast<int>(random() % columns),
              static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random() % 128));
          break;
        case 1: {
          const int row = static_cast<int>(random() % rows);
          for (int column = 0; column < columns; ++column) put(row, column, static_cast<std::uint8_t>(random()), 0x1F);
          break;
        }
        case 2:
          page.at_row = static_cast<std::int16_t>(1 + random() % rows);
          break;
        default:
          display_tick.fetch_add(8);
          break;  // blink and cursor phase
      }
      page.cursor_visible = static_cast<std::uint8_t>(random() % 2);
      display_update();
    }
    draw_window();
    apply_uploads(&texture);
    const display_frame* shown = shown_frame();
    if (shown == nullptr) continue;
    ASSERT_EQ(texture, pixels_of(shown)) << "round " << round;
  }
  EXPECT_GT(test_platform::presented_rows().size(), 0u);
}

TEST_F(BandTest, TheFullPathTakesOverWhenRowsAloneCannotBeTrusted) {
  struct fallback_case {
    const char* name;
    void (*before_draw)(BandTest&);
  };
  const fallback_case cases[] = {
      {"an expose", [](BandTest&) { test_platform::expose_window(); }},
      {"a reshape", [](BandTest&) { window_resized(640, 400); }},
      {"a full-screen step", [](BandTest&) { step_full_screen_cycle(); }},
      {"presenting rows not offered", [](BandTest&) { use_window_features({}); }},
      {"presenting rows switched off", [](BandTest&) { allow_present_rows(false); }},
      {"history too old",
       [](BandTest& t) {
         for (int i = 0; i < 40; ++i) t.build_change(i);
       }},
  };
  for (const fallback_case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    show_first_picture();
    put(3, 3, 'x', 7);
    display_update();
    c.before_draw(*this);
    const int swaps = test_platform::buffer_swaps();
    draw_window();
    EXPECT_EQ(test_platform::buffer_swaps(), swaps + 1);
    EXPECT_TRUE(test_platform::presented_rows().empty());
    EXPECT_TRUE(graphics_double::row_limits().empty());
  }
}

// A paused game's picture stays frozen; what changed meanwhile reaches the
// window with the first picture after the pause.
TEST_F(BandTest, RowsBuiltWhilePausedArePresentedWithTheNextPicture) {
  show_first_picture();
  program_paused.store(1);
  put(2, 0, 'p', 7);
  display_update();
  draw_window();
  EXPECT_TRUE(test_platform::presented_rows().empty());
  EXPECT_EQ(test_platform::buffer_swaps(), 1);
  program_paused.store(0);
  put(20, 0, 'q', 7);
  display_update();
  draw_window();
  EXPECT_EQ(test_platform::presented_rows(), std::vector<row_pair>{row_pair(32, 336)});
  // An expose while paused paints the frozen picture again, whole; the next
  // change after the pause is a band again.
  program_paused.store(1);
  test_platform::expose_window();
  draw_window();
  EXPECT_EQ(test_platform::buffer_swaps(), 2);
  program_paused.store(0);
  put(4, 0, 'r', 7);
  display_update();
  draw_window();
  EXPECT_EQ(test_platform::buffer_swaps(), 2);
  EXPECT_EQ(test_platform::presented_rows(), (std::vector<row_pair>{row_pair(32, 336), row_pair(64, 80)}));
}

}  // namespace
