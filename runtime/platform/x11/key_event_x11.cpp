// X key events as the seam's key events: the table from KeySyms to the
// runtime's key names, and the character the layout gives.
//
// Both come from one lookup of the event with Ctrl and Alt taken out of its
// state: Shift, Caps Lock and the layout's own levels (AltGr is a modifier
// of its own on X11) still choose the KeySym and the character, so that
// Shift+Tab looks up as ISO_Left_Tab, the keypad as digits or as arrows by
// Num Lock, and Ctrl+Pause as Pause.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "runtime/platform/key_codes.h"
#include "runtime/platform/x11/x11_shared.h"

namespace {

constexpr platform::native_key<KeySym> named_keysyms[] = {
    {XK_Return, key::enter},
    {XK_KP_Enter, key::enter},
    {XK_Tab, key::tab},
    {XK_ISO_Left_Tab, key::tab},
    {XK_BackSpace, key::backspace},
    {XK_Escape, key::escape},
    {XK_F1, key::f1},
    {XK_F2, key::f2},
    {XK_F3, key::f3},
    {XK_F4, key::f4},
    {XK_F5, key::f5},
    {XK_F6, key::f6},
    {XK_F7, key::f7},
    {XK_F8, key::f8},
    {XK_F9, key::f9},
    {XK_F10, key::f10},
    {XK_F11, key::f11},
    {XK_F12, key::f12},
    {XK_Left, key::left},
    {XK_KP_Left, key::left},
    {XK_Up, key::up},
    {XK_KP_Up, key::up},
    {XK_Right, key::right},
    {XK_KP_Right, key::right},
    {XK_Down, key::down},
    {XK_KP_Down, key::down},
    {XK_Prior, key::page_up},
    {XK_KP_Prior, key::page_up},
    {XK_Next, key::page_down},
    {XK_KP_Next, key::page_down},
    {XK_Home, key::home},
    {XK_KP_Home, key::home},
    {XK_End, key::end},
    {XK_KP_End, key::end},
    {XK_Insert, key::insert},
    {XK_KP_Insert, key::insert},
    {XK_Delete, key::delete_key},
    {XK_KP_Delete, key::delete_key},
    {XK_Shift_L, key::left_shift},
    {XK_Shift_R, key::right_shift},
    {XK_Control_L, key::left_ctrl},
    {XK_Control_R, key::right_ctrl},
    {XK_Alt_L, key::left_alt},
    {XK_Meta_L, key::left_alt},
    {XK_Alt_R, key::right_alt},
    {XK_Meta_R, key::right_alt},
    {XK_Caps_Lock, key::caps_lock},
    {XK_Num_Lock, key::num_lock},
    {XK_Scroll_Lock, key::scroll_lock},
    {XK_Pause, key::pause},
    {XK_Break, key::break_key},
};

int modifiers_of(unsigned int state) {
  return ((state & ShiftMask) ? platform::modifier_shift : 0) | ((state & ControlMask) ? platform::modifier_ctrl : 0) |
         ((state & Mod1Mask) ? platform::modifier_alt : 0);
}

}  // namespace

platform::key_event x11::key_event_of(const XKeyEvent& x_event) {
  platform::key_event event;
  event.down = x_event.type == KeyPress;
  event.modifiers = modifiers_of(x_event.state);
  XKeyEvent without_ctrl_and_alt = x_event;
  without_ctrl_and_alt.state &= ~static_cast<unsigned>(ControlMask | Mod1Mask);
  char text[8];
  KeySym sym = NoSymbol;
  const int length = XLookupString(&without_ctrl_and_alt, text, sizeof text, &sym, nullptr);
  event.key = platform::key_of(named_keysyms, sym);
  if (event.key == 0 && length >= 1) event.character = static_cast<unsigned char>(text[0]);
  return event;
}
