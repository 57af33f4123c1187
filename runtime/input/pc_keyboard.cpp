// The PC keyboard's rules, once for every window back end. Each key event
// arrives as the machine reported it (key_codes.h) and leaves as the presses
// and releases that key intake files, the ones a PC keyboard gives:
//   - while a message box is open the box has the keyboard: presses are
//     ignored, releases still arrive;
//   - Pause is Pause, and Break is Ctrl+Pause, a key that names itself
//     Break, or Ctrl+Scroll Lock. The press decides which of the two its key
//     is until the key is released, so the release is filed as the same one
//     whatever the machine reports with it (Windows sends the release of
//     Ctrl+Break as Pause), and auto-repeat of the held key presses nothing
//     more;
//   - Caps Lock, Num Lock and Scroll Lock alone type nothing: the display
//     thread follows their states. The first press of Scroll Lock without
//     Ctrl turns its light on or off, also while a message box is open: the
//     back end hears of it (platform::scroll_lock_toggled) for a machine
//     that keeps no state of its own;
//   - Enter, Tab, Backspace and Escape are their characters 13, 9, 8 and 27
//     whatever the layout calls them (Shift+Tab is Tab with Shift held),
//     and Delete is the Delete key;
//   - with Ctrl held, only the keys for which a PC keyboard sends a Ctrl
//     code type anything (ctrl_character); with Ctrl and Alt held, only
//     Delete does;
//   - every other character is typed as itself, with the layout's own
//     letters, and every other named key as its code.
// What the filed presses then do (Break ends the program, Pause holds it,
// Alt+Enter steps the full-screen modes, the key table's columns) is key
// intake's business (key_intake.cpp): it goes by the held keys, which
// include presses that come from the lock states and not from a key event.
#include <atomic>

#include "runtime/base/control.h"
#include "runtime/input/input_state.h"
#include "runtime/input/key_intake.h"
#include "runtime/platform/key_codes.h"
#include "runtime/platform/platform.h"

namespace {

constexpr int no_key = -1;

void take(key_code code, bool down) {
  if (down) {
    take_key_press(code);
  } else {
    take_key_release(code);
  }
}

// What the character of a key typed with Ctrl (and not Alt) files; no_key
// for nothing. A PC keyboard sends a Ctrl code only for the letters and for
// [ \ ] @ ^ _ and Space. Key intake files the code of a letter as the
// letter, upper case only with Shift, since the Ctrl column of the key
// table gives the code back; Ctrl+J sends the code of Ctrl+Enter and so is
// filed as Enter.
int ctrl_character(int character, bool shift) {
  if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')) {
    const int lower = character | 0x20;
    if (lower == 'j') return key::enter;
    return shift ? lower - 0x20 : lower;
  }
  switch (character) {
    case '[':
      return 27;
    case '\\':
      return 28;
    case ']':
      return 29;
    case '@':
      return 0;  // Ctrl+Shift+2 sends the byte 0
    case '^':
      return 30;
    case '_':
      return 31;
    case ' ':
      return ' ';
    default:
      return no_key;
  }
}

// What a key with a character (or one of the keys Enter, Tab, Backspace,
// Escape stand for) files; no_key for nothing.
int character_key_code(const platform::key_event& event) {
  const bool ctrl = (event.modifiers & platform::modifier_ctrl) != 0;
  const bool alt = (event.modifiers & platform::modifier_alt) != 0;
  if (ctrl && alt) return no_key;  // no character on a PC keyboard (AltGr comes without them)
  switch (event.key) {
    case key::enter:
      return key::enter;  // Ctrl+Enter sends 10, filed as Enter
    case key::tab:
      return ctrl ? no_key : key::tab;
    case key::backspace:
      return ctrl ? key::delete_key : key::backspace;  // Ctrl+Backspace sends 127
    case key::escape:
      return key::escape;
    default:
      break;
  }
  if (event.character < 0 || event.character > 255) return no_key;
  if (ctrl) return ctrl_character(event.character, (event.modifiers & platform::modifier_shift) != 0);
  return event.character == 127 ? key::delete_key : event.character;
}

// Pause, Break and Ctrl+Scroll Lock: filed by what their press decided.
void take_pause_or_break(const platform::key_event& event) {
  // Pause and Break are one key on a PC keyboard; Scroll Lock is another.
  std::atomic<held_pause_key>& held = event.key == key::scroll_lock ? held_scroll_lock_as : held_pause_key_as;
  if (!event.down) {
    const held_pause_key was = held.exchange(held_pause_key::none);
    if (was != held_pause_key::none) take_key_release(was == held_pause_key::pause ? key::pause : key::break_key);
    return;
  }
  if (held.load() != held_pause_key::none) return;  // auto-repeat
  const bool ctrl = (event.modifiers & platform::modifier_ctrl) != 0;
  held_pause_key now = held_pause_key::none;
  if (event.key == key::break_key || ctrl) now = held_pause_key::break_key;
  else if (event.key == key::pause) now = held_pause_key::pause;
  if (now == held_pause_key::none) return;  // Scroll Lock alone: only its light
  held.store(now);
  take_key_press(now == held_pause_key::pause ? key::pause : key::break_key);
}

// A first press of Scroll Lock without Ctrl toggles the light; repeats of
// the held key do not, and with Ctrl the key is Break.
void follow_scroll_lock_light(const platform::key_event& event) {
  const bool was_down = scroll_lock_key_down.exchange(event.down);
  if (event.down && !was_down && (event.modifiers & platform::modifier_ctrl) == 0) platform::scroll_lock_toggled();
}

bool is_extended_or_modifier(key_code code) {
  return (code >= 256 && code <= 65535) || (code >= key::right_shift && code <= key::left_alt);
}

}  // namespace

void take_key_event(const platform::key_event& event) {
  if (event.key == key::scroll_lock) follow_scroll_lock_light(event);
  if (event.down && open_message_boxes.load() > 0) return;
  switch (event.key) {
    case key::pause:
    case key::break_key:
    case key::scroll_lock:
      take_pause_or_break(event);
      return;
    case key::caps_lock:
    case key::num_lock:
      return;
    case key::delete_key:
      take(key::delete_key, event.down);
      return;
    default:
      break;
  }
  if (is_extended_or_modifier(event.key)) {
    take(event.key, event.down);
    return;
  }
  if (const int code = character_key_code(event); code != no_key) take(code, event.down);
}
