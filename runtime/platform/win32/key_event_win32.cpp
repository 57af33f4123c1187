// Win32 key messages as the seam's key events: the table from virtual keys
// to the runtime's key names, and the character the layout gives, asked of
// ToAscii with the keyboard state of the message itself.
//
// The character is looked up with Ctrl and Alt taken out of the state, so
// that Shift, Caps Lock and the layout choose it and Ctrl adds no control
// code. Windows types a layout's AltGr characters with Ctrl+Alt: when both
// are down and the layout gives a printable character with them that it
// does not give without, that character is the event's, and Ctrl and Alt
// are left out of its modifiers.
#include <windows.h>

#include "runtime/platform/key_codes.h"
#include "runtime/platform/win32/win32_shared.h"

namespace {

constexpr platform::native_key<WPARAM> named_virtual_keys[] = {
    {VK_RETURN, key::enter},
    {VK_TAB, key::tab},
    {VK_BACK, key::backspace},
    {VK_ESCAPE, key::escape},
    {VK_F1, key::f1},
    {VK_F2, key::f2},
    {VK_F3, key::f3},
    {VK_F4, key::f4},
    {VK_F5, key::f5},
    {VK_F6, key::f6},
    {VK_F7, key::f7},
    {VK_F8, key::f8},
    {VK_F9, key::f9},
    {VK_F10, key::f10},
    {VK_F11, key::f11},
    {VK_F12, key::f12},
    {VK_LEFT, key::left},
    {VK_UP, key::up},
    {VK_RIGHT, key::right},
    {VK_DOWN, key::down},
    {VK_PRIOR, key::page_up},
    {VK_NEXT, key::page_down},
    {VK_HOME, key::home},
    {VK_END, key::end},
    {VK_INSERT, key::insert},
    {VK_DELETE, key::delete_key},
    {VK_LSHIFT, key::left_shift},
    {VK_RSHIFT, key::right_shift},
    {VK_LCONTROL, key::left_ctrl},
    {VK_RCONTROL, key::right_ctrl},
    {VK_LMENU, key::left_alt},
    {VK_RMENU, key::right_alt},
    {VK_CAPITAL, key::caps_lock},
    {VK_NUMLOCK, key::num_lock},
    {VK_SCROLL, key::scroll_lock},
    {VK_PAUSE, key::pause},
    {VK_CANCEL, key::break_key},
};

// Key messages name Shift, Ctrl and Alt without their side: the right Shift
// by its scan code, the right Ctrl and Alt by the extended-key flag.
key_code named_key(WPARAM virtual_key, unsigned scan, bool extended) {
  switch (virtual_key) {
    case VK_SHIFT:
      return scan == 0x36 ? key::right_shift : key::left_shift;
    case VK_CONTROL:
      return extended ? key::right_ctrl : key::left_ctrl;
    case VK_MENU:
      return extended ? key::right_alt : key::left_alt;
    default:
      break;
  }
  return platform::key_of(named_virtual_keys, virtual_key);
}

bool held(const BYTE* state, int virtual_key) { return (state[virtual_key] & 0x80) != 0; }

// The character ToAscii gives for the key with this state; no_character
// when it gives none.
int character_with(WPARAM virtual_key, unsigned scan, const BYTE* state) {
  WORD out = 0;
  if (ToAscii(static_cast<UINT>(virtual_key), scan, state, &out, 0) < 1) return platform::no_character;
  return out & 0xff;
}

}  // namespace

platform::key_event win32::key_event_of(WPARAM virtual_key, LPARAM info, bool down) {
  const unsigned scan = static_cast<unsigned>(info >> 16) & 0xff;
  const bool extended = (info >> 24 & 1) != 0;
  platform::key_event event;
  event.down = down;
  event.key = named_key(virtual_key, scan, extended);
  BYTE state[256] = {};
  GetKeyboardState(state);
  event.modifiers = (held(state, VK_SHIFT) ? platform::modifier_shift : 0) |
                    (held(state, VK_CONTROL) ? platform::modifier_ctrl : 0) |
                    (held(state, VK_MENU) ? platform::modifier_alt : 0);
  if (event.key != 0) return event;

  state[virtual_key & 0xff] |= 0x80;  // a release is looked up as if still down
  const bool ctrl_and_alt = held(state, VK_CONTROL) && held(state, VK_MENU);
  const int with_altgr = ctrl_and_alt ? character_with(virtual_key, scan, state) : platform::no_character;
  for (int modifier : {VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU, VK_LMENU, VK_RMENU}) state[modifier] = 0;
  event.character = character_with(virtual_key, scan, state);
  if (with_altgr >= 32 && with_altgr != event.character) {
    event.character = with_altgr;
    event.modifiers &= ~(platform::modifier_ctrl | platform::modifier_alt);
  }
  return event;
}
