// The window thread's key callbacks: character keys, special keys and the
// two keys the window library never reports (Pause, Ctrl+Break).
#include "runtime/input/key_codes.h"
#include "runtime/input/key_intake.h"

namespace {

void take_key(key_code code, bool down) {
  if (down) {
    take_key_press(code);
  } else {
    take_key_release(code);
  }
}

// freeglut's special-key numbers and the key codes they stand for; 0 when the
// key is not taken in.
key_code special_key_code(int glut_key) {
  if (glut_key >= 1 && glut_key <= 10) return key::f1 + 256 * (glut_key - 1);
  switch (glut_key) {
    case 11: return key::f11;
    case 12: return key::f12;
    case 100: return key::left;
    case 101: return key::up;
    case 102: return key::right;
    case 103: return key::down;
    case 104: return key::page_up;
    case 105: return key::page_down;
    case 106: return key::home;
    case 107: return key::end;
    case 108: return key::insert;
    case 112: return key::left_shift;
    case 113: return key::right_shift;
    case 114: return key::left_ctrl;
    case 115: return key::right_ctrl;
    case 116: return key::left_alt;
    case 117: return key::right_alt;
    default: return 0;
  }
}

}  // namespace

void on_char_key(unsigned char byte, bool down, int modifiers) {
  int b = byte;
  // The window layer reports Ctrl+letter as a control code; turn it back into
  // the letter so the key table can pick the Ctrl column. Ctrl+Enter (10)
  // becomes Enter, and so does Ctrl+J.
  if ((modifiers & platform::modifier_ctrl) != 0) {
    if (b == 10) {
      b = 13;
    } else if (b >= 1 && b <= 26) {
      b += (modifiers & platform::modifier_shift) != 0 ? 64 : 96;
    }
  }
  // Delete (and Ctrl+Backspace) arrive as the character 127.
  take_key(b == 127 ? key::delete_key : b, down);
}

void on_special_key(int glut_key, bool down, int /*modifiers*/) {
  const key_code code = special_key_code(glut_key);
  if (code != 0) take_key(code, down);
}

void window_key_hook(platform::hook_key hooked, bool down) {
  take_key(hooked == platform::hook_key::pause ? key::pause : key::break_key, down);
}
