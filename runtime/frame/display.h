// The frame ring between the shown page and the window, and its drawing.
#pragma once

#include <cstdint>

// Start-up: three free frames, render-state cache reset.
void init_display_frames();
// Start-up: default palettes and glyph tables.
void load_palettes_and_glyphs();
// Builds one frame from the shown page.
void display_update();
// Presents the page now and leaves automatic display off.
void display_now();
void resume_auto_display();
// Page-structure changes hold off frame building while they run.
void begin_page_structure_change();
void end_page_structure_change();

// Window thread.
void draw_window();
void window_resized(int width, int height);
void redisplay_tick(int value);
// Alt+Enter: one step of the full-screen cycle.
void step_full_screen_cycle();

// The default 256-colour palette (0xAARRGGBB); entries 0-15 are the text colours.
extern const std::uint32_t default_palette_256[256];
extern const std::uint32_t default_palette_64[64];
