// Message boxes with MessageBoxA. A system-modal box is owned by no window
// and stays in front of every other; any other box is owned by the game
// window once it exists. When no box can be shown (no desktop), the text
// goes to standard error instead.
#include <windows.h>

#include "runtime/platform/platform.h"
#include "runtime/platform/win32/win32_shared.h"
#include "runtime/platform/window_common/box_without_display.h"

namespace platform {

box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool system_modal) {
  if (!win32::desktop_available()) return window_common::answer_without_display(caption, text, buttons);
  UINT style = buttons == box_buttons::yes_no ? MB_YESNO : MB_OK;
  HWND owner = nullptr;
  if (system_modal) style |= MB_SYSTEMMODAL;
  else owner = win32::game_window.load();
  const int pressed = MessageBoxA(owner, text, caption, style | MB_SETFOREGROUND);
  switch (pressed) {
    case IDYES:
      return box_answer::yes;
    case IDNO:
      return box_answer::no;
    case IDOK:
      return box_answer::ok;
    case 0:
      return window_common::answer_without_display(caption, text, buttons);
    default:
      return buttons == box_buttons::ok ? box_answer::ok : box_answer::no;  // closed some other way
  }
}

}  // namespace platform
