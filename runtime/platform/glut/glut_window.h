// The parts of the freeglut window that are the same on every window system:
// timers, redraw requests, buffer swaps (defined with the platform.h names)
// and resizing around full screen.
#pragma once

namespace glut {

// Starts freeglut in the game's display mode (RGBA, double-buffered, with
// depth) and keeps the program running when the window is closed, so that
// the close button reaches our own handler. False when the window system
// cannot give that mode.
bool start_glut(int* argc, char** argv);
// Creates the game's window at the top left of the screen with the given
// client size; its GL context is then current on the calling thread.
void create_glut_window(int width, int height, const char* title);

// Sets the client size with `resize_now` (the window system's own resize,
// which may also fix the window's size limits). In full screen the window
// leaves full screen first: freeglut does that in its next pass and then
// puts back the size the window had before, so the new size is kept for
// finish_resize_after_full_screen.
void resize_glut_window(int width, int height, void (*resize_now)(int width, int height));
// Called after each pass of the event loop: does a resize kept while full
// screen was being left, once it has been left; true when it did.
bool finish_resize_after_full_screen(void (*resize_now)(int width, int height));

// Whether the window has shown a picture yet (a swap of buffers or a
// present of rows): work that need not come before the first picture waits
// for it. Window thread.
bool picture_shown();
void note_picture_shown();

}  // namespace glut
