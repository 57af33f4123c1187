/*
 * Wraps freeglut for start-up, window creation, resizing, timers and buffer swaps. A resize asked
 * for in full screen is stored, and a later finish_resize_after_full_screen call applies it. Each
 * buffer swap sets the flag that picture_shown returns, and nothing here clears it.
 */
#include "runtime/platform/glut/glut_window.h"

#include <GL/freeglut.h>

#include "runtime/platform/glut/timer_schedule.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/window_library.h"

namespace glut {
namespace {
// A resize asked for in full screen, done once full screen is left.
int size_after_full_screen_w = 0, size_after_full_screen_h = 0;
bool shown = false;
}  // namespace

bool picture_shown() { return shown; }
void note_picture_shown() { shown = true; }

bool start_glut(int* argc, char** argv) {
  glutInit(argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  // Without this, freeglut ends the process when the window is closed.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  return glutGet(GLUT_DISPLAY_MODE_POSSIBLE) != 0;
}

void create_glut_window(int width, int height, const char* title) {
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(width, height);
  glutCreateWindow(title);
}

void resize_glut_window(int width, int height, void (*resize_now)(int width, int height)) {
  if (glutGet(GLUT_FULL_SCREEN)) {
    glutLeaveFullScreen();
    // Another request while still in full screen overwrites this one, so the latest size wins.
    size_after_full_screen_w = width;
    size_after_full_screen_h = height;
    return;
  }
  resize_now(width, height);
}

bool finish_resize_after_full_screen(void (*resize_now)(int width, int height)) {
  // The width doubles as the pending mark: 0 means no resize waits, so clearing it alone is
  // enough.
  if (size_after_full_screen_w <= 0 || glutGet(GLUT_FULL_SCREEN)) return false;
  resize_now(size_after_full_screen_w, size_after_full_screen_h);
  size_after_full_screen_w = 0;
  return true;
}

}  // namespace glut

namespace TESSALINE_WINDOW_NAMESPACE {

void window_set_timer(int delay_ms, void (*callback)(int value), int value) {
  // The cast below would turn -5 into a wait of about 49 days.
  if (delay_ms < 0) delay_ms = 0;
  glut::note_timer(delay_ms);
  glutTimerFunc(static_cast<unsigned>(delay_ms), callback, value);
}

// Through the loop's own request rather than glutPostRedisplay, which
// freeglut drops while it believes the window obscured.
void window_request_redraw() { window_wake_to_draw(); }

void window_swap_buffers() {
  glutSwapBuffers();
  glut::note_picture_shown();
}

}  // namespace TESSALINE_WINDOW_NAMESPACE
