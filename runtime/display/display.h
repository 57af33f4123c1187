// The frame ring between the shown page and the window, and its drawing.
#pragma once

// Start-up: three free frames, render-state cache reset.
void init_display_frames();
// Start-up: default palettes and glyph tables.
void load_palettes_and_glyphs();
// Builds one frame from the shown page.
void display_update();
// Presents the page now and leaves automatic display off.
void display_now();
void resume_auto_display();

// Window thread.
void draw_window();
void window_resized(int width, int height);
void redisplay_tick(int value);
// One step of the full-screen cycle (Alt+Enter). Window thread;
// draw_window takes the steps that key intake requested.
void step_full_screen_cycle();
