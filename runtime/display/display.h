// The picture ring between the shown page and the window, and its drawing.
#pragma once

#include <cstdint>

#include "runtime/platform/platform.h"

// Start-up: three free frames, render-state cache reset.
void init_display_frames();
// Start-up: default palettes and glyph tables.
void load_palettes_and_glyphs();
// Builds one frame from the shown page.
void display_update();
// Presents the page now and leaves automatic display off.
void display_now();
void resume_auto_display();

// Brings display_tick up to the runtime's clock (it never goes back).
// Whoever builds a frame calls it first.
void refresh_display_tick();

// Automatic display, on the display thread: builds a frame when there is
// something new to show, at most one every automatic_frame_period_ms, and
// says how the thread may rest until it has to look again.
constexpr int automatic_frame_period_ms = 33;
struct automatic_display_rest {
  int longest_ms = 0;                   // look again after this at the latest
  bool until_page_change = false;       // a page change ends the rest too
  std::uint32_t page_changes_seen = 0;  // the count the last build covered
};
automatic_display_rest run_automatic_display(std::int64_t now_ms, int idle_rest_ms);
// Start-up and tests: the next automatic pass builds whatever it finds.
void reset_automatic_display();

// Window thread.
// The features of the window as window_create returned them; start-up
// hands them over before the first draw.
void use_window_features(const platform::window_features& features);
// Whether the window takes cells (window_features::show_cells) and frames
// are built as cells. Any thread.
bool window_shows_cells();
void draw_window();
void window_resized(int width, int height);
// One step of the full-screen cycle (Alt+Enter). Window thread;
// draw_window takes the steps that key intake requested.
void step_full_screen_cycle();
// Whether draw_window may present changed rows alone where the window
// offers it (the default), or always swaps the whole window. Any thread:
// a measuring program compares the two paths on one machine.
void allow_present_rows(bool allowed);
