// The window thread's key callbacks: character keys, special keys and the
// two keys the window library never reports (Pause, Ctrl+Break).
#include "runtime/platform/key_codes.h"
#include "runtime/input/key_intake.h"

namespace {

void take_key(key_code code, bool down) {
  if (down) {
    take_key_press(code);
  } else {
    take_key_release(code);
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

void on_special_key(key_code code, bool down, int /*modifiers*/) { take_key(code, down); }

void window_key_hook(platform::hook_key hooked, bool down) {
  take_key(hooked == platform::hook_key::pause ? key::pause : key::break_key, down);
}
