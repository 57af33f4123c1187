// Keys at the seam: the runtime's own key numbering, and the key event that
// every window back end reports in it.
//
// ---- The key event ---------------------------------------------------------
//
// A back end reports each key press, each auto-repeat and each release of
// its window as one platform::key_event (window_handlers::key, platform.h),
// in the order they happened, and says only what its machine said. The rules
// of the PC keyboard are not the back end's; they live once in
// runtime/input: pc_keyboard.cpp turns the events into the presses and
// releases a PC keyboard gives (Ctrl codes, Ctrl+Enter, Ctrl+Backspace,
// Shift+Tab, Pause and Break, Ctrl+Scroll Lock as Break, the pairing of
// their releases, auto-repeat, the Scroll Lock light, ignoring presses while
// a message box is open), and key_intake.cpp does what those presses do
// (Break ends the program, Pause holds it, Alt+Enter steps the full-screen
// modes, the key table stores the rest).
//
//   key        Which key, by the names below; 0 for a key that has none of
//              them (letters, digits, punctuation, keypad digits, keys of
//              other layouts: their `character` speaks for them).
//                key::enter (also keypad Enter), key::tab (also Shift+Tab,
//                whatever the layout calls it), key::backspace, key::escape;
//                the extended keys F1-F12, the arrows, Home, End, Page Up,
//                Page Down, Insert, key::delete_key (also the keypad's keys
//                when the machine reports them as these, Num Lock off);
//                the modifiers left and right Shift, Ctrl and Alt;
//                the lock keys key::caps_lock, key::num_lock,
//                key::scroll_lock (their presses; the states are read
//                separately, platform::read_lock_states);
//                key::pause for the Pause key, also when Ctrl is held;
//                key::break_key for a key the machine names Break itself
//                (Windows: the virtual key VK_CANCEL that Ctrl+Pause sends).
//              Keys such as the Windows/Super keys or keypad 5 with Num Lock
//              off may be reported with key 0 and no character, or not at
//              all.
//   down       true for a press and for each auto-repeat of a held key
//              (repeats come as further presses without releases between
//              them), false for the release.
//   modifiers  modifier_shift | modifier_ctrl | modifier_alt: the real
//              Shift, Ctrl and Alt keys held when the event happened (Caps
//              Lock and Num Lock are not modifiers). Where the machine types
//              a character with Ctrl+Alt as its AltGr (Windows), a character
//              typed that way comes without Ctrl and Alt here. For the
//              events of Shift, Ctrl and Alt themselves it is whatever the
//              machine says (X counts the state before the event, Windows
//              after it); the runtime does not read it there.
//   character  0-255: the character the keyboard layout gives for this key
//              with Shift, Caps Lock and AltGr applied and Ctrl and Alt not
//              applied (the A key gives 'a', Shift+A 'A', also with Ctrl
//              held; a French layout's A key gives 'a' too); bytes above 127
//              in the platform's 8-bit code page. no_character (-1) when the
//              key gives none, and always for the keys that `key` names (the
//              runtime goes by `key` alone for them). A release carries the
//              character the key gives at the moment of release, which may
//              differ from its press.
//
// Where each back end keeps its table from native keys to `key`:
//   runtime/platform/x11/key_event_x11.cpp      X11 KeySyms
//   runtime/platform/win32/key_event_win32.cpp  Win32 virtual keys
//   runtime/platform/web/web_library.js         DOM KeyboardEvent.code
//   runtime/platform/double/test_platform.h     tests make events directly
//
// ---- Key codes ------------------------------------------------------------
//
// 1-255 are character bytes, scan code x 256 names an extended key, and the
// codes from 100000 up name the keys that have no character: Pause, Break,
// the lock keys, the modifiers, and two markers that only live in held_keys.
#pragma once

#include <cstddef>
#include <cstdint>

using key_code = std::int32_t;

namespace key {

constexpr key_code backspace = 8;
constexpr key_code tab = 9;
constexpr key_code enter = 13;
constexpr key_code escape = 27;
// The function key F<number>, 1-12: F1-F10 are scan codes 0x3B-0x44 in a
// row, F11 and F12 came later and sit at 0x85 and 0x86.
constexpr key_code function_key(int number) {
  if (number == 11) return 0x8500;
  if (number == 12) return 0x8600;
  return 0x3B00 + (number - 1) * 0x100;
}
constexpr key_code f1 = function_key(1);
constexpr key_code f2 = function_key(2);
constexpr key_code f3 = function_key(3);
constexpr key_code f4 = function_key(4);
constexpr key_code f5 = function_key(5);
constexpr key_code f6 = function_key(6);
constexpr key_code f7 = function_key(7);
constexpr key_code f8 = function_key(8);
constexpr key_code f9 = function_key(9);
constexpr key_code f10 = function_key(10);
constexpr key_code f11 = function_key(11);
constexpr key_code f12 = function_key(12);
constexpr key_code home = 0x4700;
constexpr key_code up = 0x4800;
constexpr key_code page_up = 0x4900;
constexpr key_code left = 0x4B00;
constexpr key_code right = 0x4D00;
constexpr key_code end = 0x4F00;
constexpr key_code down = 0x5000;
constexpr key_code page_down = 0x5100;
constexpr key_code insert = 0x5200;
constexpr key_code delete_key = 0x5300;

constexpr key_code pause = 100019;
constexpr key_code num_lock = 100300;     // held while Num Lock is on
constexpr key_code caps_lock = 100301;    // held while Caps Lock is on
constexpr key_code scroll_lock = 100302;  // the Scroll Lock key itself
constexpr key_code right_shift = 100303;
constexpr key_code left_shift = 100304;
constexpr key_code right_ctrl = 100305;
constexpr key_code left_ctrl = 100306;
constexpr key_code right_alt = 100307;
constexpr key_code left_alt = 100308;
constexpr key_code system_request = 100317;  // never produced by this window layer
constexpr key_code break_key = 100318;

constexpr key_code scroll_lock_on = 200011;  // marker in held_keys, never queued
constexpr key_code insert_mode_on = 200012;  // marker in held_keys, never queued
constexpr key_code null_character = 200013;  // a character event with byte 0

// The first and last code of the lock and modifier keys.
constexpr key_code first_lock_or_modifier = num_lock;
constexpr key_code last_lock_or_modifier = left_alt;

}  // namespace key

namespace platform {

// Modifier bits of a key event.
constexpr int modifier_shift = 1;
constexpr int modifier_ctrl = 2;
constexpr int modifier_alt = 4;

constexpr int no_character = -1;

// One key event as the machine reported it (see the top of this file).
struct key_event {
  key_code key = 0;
  bool down = false;
  int modifiers = 0;
  int character = no_character;
};

// A row of a back end's table of native keys: the native key (a KeySym, a
// virtual key, ...) and the key it is reported as.
template <typename Native>
struct native_key {
  Native native;
  key_code key;
};

// The key of a native key by its table; 0 when the table does not name it.
template <typename Native, std::size_t count>
constexpr key_code key_of(const native_key<Native> (&table)[count], Native native) {
  for (const native_key<Native>& row : table)
    if (row.native == native) return row.key;
  return 0;
}

}  // namespace platform
