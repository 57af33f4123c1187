// The game window on Windows: freeglut for the window, its GL context, the
// display, reshape and timer callbacks, and a subclassed window procedure
// for what freeglut does not report the way the runtime needs:
//   - WM_CLOSE (the close button) and Alt+F4 call close_button; the window
//     is not destroyed. Alt+F4 is handled here because system keys never
//     reach the default procedure that would turn it into a close;
//   - every key message reaches the key handler as the seam's key event,
//     made from the keyboard state of the message itself by
//     key_event_win32.cpp; Pause and Ctrl+Break (virtual keys 19 and 3),
//     which freeglut does not report, included. System keys (with Alt, and
//     F10) never reach the default procedure, so Alt opens no window menu;
//   - WM_CHAR and its kin are swallowed: characters come with the key
//     messages;
//   - WM_KILLFOCUS, and WM_ACTIVATE going inactive, call focus_lost: the
//     releases of keys still down go to the window that has the focus now
//     (Alt+Tab's Alt, say);
//   - WM_PAINT sets the expose flag and asks for a draw before freeglut
//     validates the window.
// Handlers run inside the window procedure, on the window thread, in the
// order the messages arrive. The loop itself calls the display handler, once
// per pass at most, when a draw was asked for (window_wake_to_draw,
// window_request_redraw, freeglut's display requests, a reshape, WM_PAINT):
// freeglut drops its own requests while it believes the window hidden.
// Other threads wake the loop with an event rather than a posted message,
// and a pass woken by that event alone skips freeglut's pass over the
// queue: under Wine every look into the message queue is a request to
// wineserver, and a new frame 30 times a second made six of them each.
#include <windows.h>
#include <GL/freeglut.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "runtime/platform/glut/glut_window.h"
#include "runtime/platform/glut/timer_schedule.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/win32/win32_shared.h"
#include "runtime/platform/window_common/window_thread_stop.h"

namespace {

platform::window_handlers handlers;
HWND window = nullptr;
// Set by window_wake_to_draw (any thread) and the window thread's own
// requests, taken by the event loop; its first pass draws.
std::atomic<bool> draw_wanted{true};
// Signalled by window_wake_to_draw to end the loop's wait (auto-reset).
std::atomic<HANDLE> wake_event{nullptr};
WNDPROC freeglut_procedure = nullptr;
bool unicode_window = false;
std::atomic<bool> exposed{false};

// The context code of a key message: Alt was down when the key was pressed.
bool alt_held(LPARAM info) { return (info >> 29 & 1) != 0; }

LRESULT CALLBACK game_window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (wparam == VK_F4 && alt_held(lparam)) {
        if ((lparam >> 30 & 1) == 0) handlers.close_button();  // not for auto-repeat
        return 0;
      }
      handlers.key(win32::key_event_of(wparam, lparam, true));
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (message == WM_SYSKEYUP && wparam == VK_F4 && alt_held(lparam)) return 0;  // its press closed
      handlers.key(win32::key_event_of(wparam, lparam, false));
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return 0;  // characters were taken from the key messages
    case WM_CLOSE:
      handlers.close_button();
      return 0;
    case WM_KILLFOCUS:
      handlers.focus_lost();
      break;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) handlers.focus_lost();
      break;
    case WM_PAINT:
      exposed.store(true);
      draw_wanted.store(true);
      break;
    default:
      break;
  }
  return unicode_window ? CallWindowProcW(freeglut_procedure, hwnd, message, wparam, lparam)
                        : CallWindowProcA(freeglut_procedure, hwnd, message, wparam, lparam);
}

void resize_now(int width, int height) { glutReshapeWindow(width, height); }

// freeglut's display callback: a request like any other.
void on_glut_display() { draw_wanted.store(true); }

void on_reshape(int width, int height) {
  handlers.reshape(width, height);
  draw_wanted.store(true);
}

}  // namespace

namespace platform {

bool window_init(int* argc, char** argv, std::string* why_not) {
  // freeglut for Windows reads DISPLAY (which Wine sets) as if it were on
  // X11; the Windows desktop needs none.
  _putenv("DISPLAY=");
  if (!win32::desktop_available()) {
    if (why_not) *why_not = "no desktop to show a window on";
    return false;
  }
  // From here on the thread uses freeglut and the GL driver: an exit from
  // another thread waits for it to reach its loop.
  window_common::window_thread_starting();
  const bool possible = glut::start_glut(argc, argv);
  if (!possible && why_not) *why_not = "Windows offers no RGBA double-buffered OpenGL pixel format with depth";
  return possible;
}

window_features window_create(int width, int height, const char* title, const window_handlers& given) {
  handlers = given;
  glut::create_glut_window(width, height, title);
  window = WindowFromDC(wglGetCurrentDC());
  unicode_window = IsWindowUnicode(window) != 0;
  const LONG_PTR ours = reinterpret_cast<LONG_PTR>(game_window_procedure);
  freeglut_procedure = reinterpret_cast<WNDPROC>(unicode_window ? SetWindowLongPtrW(window, GWLP_WNDPROC, ours)
                                                                : SetWindowLongPtrA(window, GWLP_WNDPROC, ours));
  wake_event.store(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  win32::game_window.store(window);
  glutDisplayFunc(on_glut_display);
  glutReshapeFunc(on_reshape);
  return {};  // Windows has no call that shows part of the back buffer
}

void window_run_event_loop() {
  window_common::window_loop_started();
  HANDLE wake = wake_event.load();
  bool woken_to_draw_only = false;
  for (;;) {
    window_common::window_loop_check_stop();
    if (!woken_to_draw_only || glut::timers_pending())
      glutMainLoopEvent();  // messages (and so the handlers), due timers
    woken_to_draw_only = false;
    if (glut::finish_resize_after_full_screen(resize_now)) continue;
    if (draw_wanted.exchange(false)) handlers.display();
    if (draw_wanted.load()) continue;  // asked again while drawing
    // With MWMO_INPUTAVAILABLE, messages already in the queue end the wait
    // too, so none waits for the next wake-up.
    const DWORD woke = MsgWaitForMultipleObjectsEx(
        wake != nullptr ? 1 : 0, &wake, static_cast<DWORD>(glut::event_wait_ms()), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    woken_to_draw_only = wake != nullptr && woke == WAIT_OBJECT_0;
  }
}

void window_wake_to_draw() {
  if (draw_wanted.exchange(true)) return;
  if (HANDLE wake = wake_event.load(); wake != nullptr) {
    SetEvent(wake);
  } else if (HWND target = win32::game_window.load(); target != nullptr) {
    PostMessageW(target, WM_NULL, 0, 0);  // no event: any posted message ends the wait
  }
}

bool window_take_expose() { return exposed.exchange(false); }

void window_resize(int width, int height) { glut::resize_glut_window(width, height, resize_now); }

void window_enter_full_screen() { glutFullScreen(); }

}  // namespace platform
