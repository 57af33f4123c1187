// The game window on Windows: freeglut for the window, its GL context, the
// display, reshape and timer callbacks, and a subclassed window procedure
// for what freeglut does not report the way the runtime needs:
//   - WM_CLOSE (the close button) and Alt+F4 call close_button; the window
//     is not destroyed. Alt+F4 is handled here because system keys never
//     reach the default procedure that would turn it into a close;
//   - Pause (virtual key 19) and Ctrl+Break (virtual key 3, Cancel) reach
//     hook_key. Windows sends the release of Ctrl+Break as Pause: each
//     release is paired with its press by scan code, and auto-repeat of a
//     held key gives no further presses;
//   - every other key message is translated here, from the keyboard state of
//     the message itself: characters with ToAscii (which gives the Ctrl codes
//     of a PC keyboard: Ctrl+Enter 10, Ctrl+Backspace 127, Ctrl+letter 1-26),
//     Delete as 127, the special keys and Shift, Ctrl and Alt left and right
//     as the runtime's key codes. System keys (with Alt, and F10) never reach
//     the default procedure, so Alt opens no window menu;
//   - while a message box is open the window takes no key presses;
//   - WM_PAINT sets the expose flag and asks for a draw before freeglut
//     validates the window.
// Handlers run inside the window procedure, on the window thread, in the
// order the messages arrive. The loop itself calls the display handler, once
// per pass at most, when a draw was asked for (window_wake_to_draw,
// window_request_redraw, freeglut's display requests, a reshape, WM_PAINT):
// freeglut drops its own requests while it believes the window hidden.
#include <GL/freeglut.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>

#include "runtime/platform/key_codes.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/shared/glut_window.h"
#include "runtime/platform/shared/timer_schedule.h"
#include "runtime/platform/shared/window_thread_stop.h"
#include "runtime/platform/win32/win32_shared.h"

namespace {

using platform::hook_key;

platform::window_handlers handlers;
HWND window = nullptr;
// Set by window_wake_to_draw (any thread) and the window thread's own
// requests, taken by the event loop; its first pass draws.
std::atomic<bool> draw_wanted{true};
WNDPROC freeglut_procedure = nullptr;
bool unicode_window = false;
std::atomic<bool> exposed{false};

// ---- Key translation ---------------------------------------------------------

int hooked_by_scan[256] = {};  // 0 none, 1 Pause, 2 Break: the kind of the press

int modifiers_now() {
  return ((GetKeyState(VK_SHIFT) & 0x8000) ? platform::modifier_shift : 0) |
         ((GetKeyState(VK_CONTROL) & 0x8000) ? platform::modifier_ctrl : 0) |
         ((GetKeyState(VK_MENU) & 0x8000) ? platform::modifier_alt : 0);
}

// The key code of a key without a character; 0 for keys not reported.
key_code special_code(WPARAM virtual_key, unsigned scan, bool extended) {
  if (virtual_key >= VK_F1 && virtual_key <= VK_F10) return key::f1 + 0x100 * static_cast<key_code>(virtual_key - VK_F1);
  switch (virtual_key) {
    case VK_F11: return key::f11;
    case VK_F12: return key::f12;
    case VK_LEFT: return key::left;
    case VK_UP: return key::up;
    case VK_RIGHT: return key::right;
    case VK_DOWN: return key::down;
    case VK_PRIOR: return key::page_up;
    case VK_NEXT: return key::page_down;
    case VK_HOME: return key::home;
    case VK_END: return key::end;
    case VK_INSERT: return key::insert;
    case VK_SHIFT: return scan == 0x36 ? key::right_shift : key::left_shift;
    case VK_CONTROL: return extended ? key::right_ctrl : key::left_ctrl;
    case VK_MENU: return extended ? key::right_alt : key::left_alt;
    default: return 0;
  }
}

// The character the key gives with the modifiers of the message; -1 when
// it gives none. A release is translated as if the key were still down.
int character_of(WPARAM virtual_key, unsigned scan) {
  if (virtual_key == VK_DELETE) return 127;
  BYTE state[256] = {};
  if (!GetKeyboardState(state)) return -1;
  const bool ctrl = (state[VK_CONTROL] & 0x80) != 0;
  const bool alt = (state[VK_MENU] & 0x80) != 0;
  if (ctrl && alt) return -1;  // Ctrl+Alt gives no character on the US layout
  // Alt alone does not change the character; ToAscii would read Ctrl+Alt.
  state[VK_MENU] = state[VK_LMENU] = state[VK_RMENU] = 0;
  state[virtual_key & 0xff] |= 0x80;
  WORD out = 0;
  const int n = ToAscii(static_cast<UINT>(virtual_key), scan, state, &out, 0);
  if (n < 1) return -1;
  return out & 0xff;
}

void hook(unsigned scan, bool down, WPARAM virtual_key) {
  if (down) {
    if (hooked_by_scan[scan] != 0) return;  // auto-repeat
    const bool is_break = virtual_key == VK_CANCEL;
    hooked_by_scan[scan] = is_break ? 2 : 1;
    handlers.hook_key(is_break ? hook_key::break_key : hook_key::pause, true);
  } else if (hooked_by_scan[scan] != 0) {
    handlers.hook_key(hooked_by_scan[scan] == 2 ? hook_key::break_key : hook_key::pause, false);
    hooked_by_scan[scan] = 0;
  }
}

void deliver_key(WPARAM virtual_key, LPARAM info, bool down) {
  const unsigned scan = static_cast<unsigned>(info >> 16) & 0xff;
  const bool extended = (info >> 24 & 1) != 0;
  if (down && win32::open_boxes.load() > 0) return;  // the box has the keyboard
  if (virtual_key == VK_PAUSE || virtual_key == VK_CANCEL) return hook(scan, down, virtual_key);
  if (virtual_key == VK_CAPITAL || virtual_key == VK_NUMLOCK || virtual_key == VK_SCROLL) return;  // by state
  const int modifiers = modifiers_now();
  if (const key_code special = special_code(virtual_key, scan, extended); special != 0) {
    handlers.special_key(special, down, modifiers);
    return;
  }
  const int byte = character_of(virtual_key, scan);
  if (byte >= 0) handlers.char_key(static_cast<unsigned char>(byte), down, modifiers);
}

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
      deliver_key(wparam, lparam, true);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (message == WM_SYSKEYUP && wparam == VK_F4 && alt_held(lparam)) return 0;  // its press closed
      deliver_key(wparam, lparam, false);
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return 0;  // characters were taken from the key messages
    case WM_CLOSE:
      handlers.close_button();
      return 0;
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

bool window_init(int* argc, char** argv) {
  // freeglut for Windows reads DISPLAY (which Wine sets) as if it were on
  // X11; the Windows desktop needs none.
  _putenv("DISPLAY=");
  if (!win32::desktop_available()) return false;
  return platform_shared::start_glut(argc, argv);
}

void window_create(int width, int height, const char* title, const window_handlers& given) {
  handlers = given;
  platform_shared::create_glut_window(width, height, title);
  window = WindowFromDC(wglGetCurrentDC());
  unicode_window = IsWindowUnicode(window) != 0;
  const LONG_PTR ours = reinterpret_cast<LONG_PTR>(game_window_procedure);
  freeglut_procedure = reinterpret_cast<WNDPROC>(unicode_window ? SetWindowLongPtrW(window, GWLP_WNDPROC, ours)
                                                                : SetWindowLongPtrA(window, GWLP_WNDPROC, ours));
  win32::game_window.store(window);
  glutDisplayFunc(on_glut_display);
  glutReshapeFunc(on_reshape);
}

void window_run_event_loop() {
  platform_shared::window_loop_started();
  for (;;) {
    platform_shared::window_loop_check_stop();
    glutMainLoopEvent();  // messages (and so the handlers), due timers
    if (platform_shared::finish_resize_after_full_screen(resize_now)) continue;
    if (draw_wanted.exchange(false)) {
      handlers.display();
      continue;
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(platform_shared::event_wait_ms()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

void window_wake_to_draw() {
  HWND target = win32::game_window.load();
  if (target == nullptr || draw_wanted.exchange(true)) return;
  // Any posted message ends the loop's wait; WM_NULL does nothing else.
  PostMessageW(target, WM_NULL, 0, 0);
}

// Windows has no call that shows part of the back buffer: every present is
// a whole swap.
bool window_can_present_rows() { return false; }
void window_present_rows(int, int) {}
void window_allow_present_rows(bool) {}

bool window_take_expose() { return exposed.exchange(false); }

void window_resize(int width, int height) { platform_shared::resize_glut_window(width, height, resize_now); }

void window_enter_full_screen() { glutFullScreen(); }

}  // namespace platform
