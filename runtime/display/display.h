// The frame ring between the shown page and the window, and its drawing.
#pragma once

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

// Window thread.
// The features of the window as window_create returned them; start-up
// hands them over before the first draw.
void use_window_features(const platform::window_features& features);
void draw_window();
void window_resized(int width, int height);
void redisplay_tick(int value);
// One step of the full-screen cycle (Alt+Enter). Window thread;
// draw_window takes the steps that key intake requested.
void step_full_screen_cycle();
// Whether draw_window may present changed rows alone where the window
// offers it (the default), or always swaps the whole window. Any thread:
// a measuring program compares the two paths on one machine.
void allow_present_rows(bool allowed);
