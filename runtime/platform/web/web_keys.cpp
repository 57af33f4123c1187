// Keys of the page: web_library.js reads each DOM keydown and keyup of the
// canvas (its `code` names the physical key, its `key` the character the
// layout gives) and passes them here as the machine said them. The lock
// states come with every event (getModifierState), and the held Shift,
// Ctrl and Alt keys are followed from the events.
#include <emscripten.h>

#include <atomic>

#include "runtime/platform/platform.h"
#include "runtime/platform/web/web_shared.h"

namespace {

constexpr int caps_lock_bit = 1, num_lock_bit = 2, scroll_lock_bit = 4;
std::atomic<int> lock_bits{0};
std::atomic<unsigned> held_bits{0};  // by platform::held_key

unsigned held_bit_of(key_code key) {
  using platform::held_key;
  auto bit = [](held_key k) { return 1u << static_cast<unsigned>(k); };
  switch (key) {
    case key::scroll_lock: return bit(held_key::scroll_lock);
    case key::left_shift: return bit(held_key::left_shift);
    case key::right_shift: return bit(held_key::right_shift);
    case key::left_ctrl: return bit(held_key::left_ctrl);
    case key::right_ctrl: return bit(held_key::right_ctrl);
    case key::left_alt: return bit(held_key::left_alt);
    case key::right_alt: return bit(held_key::right_alt);
    default: return 0;
  }
}

// Until the window's handlers take the key event itself: what the old
// handlers expect.
int paired_hook[2] = {0, 0};  // the kind of the held Pause/Scroll Lock press: 0, 1 pause, 2 break

void deliver(key_code key, bool down, int modifiers, int character) {
  const bool ctrl = (modifiers & platform::modifier_ctrl) != 0;
  const bool alt = (modifiers & platform::modifier_alt) != 0;
  if (key == key::pause || key == key::scroll_lock || key == 100318) {
    int& held = paired_hook[key == key::pause ? 0 : 1];
    if (down) {
      if (held != 0) return;
      if (key == key::scroll_lock && !ctrl) return;
      held = (key == key::pause && !ctrl) ? 1 : 2;
      web::handlers.hook_key(held == 1 ? platform::hook_key::pause : platform::hook_key::break_key, true);
    } else if (held != 0) {
      web::handlers.hook_key(held == 1 ? platform::hook_key::pause : platform::hook_key::break_key, false);
      held = 0;
    }
    return;
  }
  if (key == key::caps_lock || key == key::num_lock) return;
  if (key == 0x5300) return web::handlers.char_key(127, down, modifiers);
  if (key == 13) return web::handlers.char_key(ctrl ? 10 : 13, down, modifiers);
  if (key == 8) return web::handlers.char_key(ctrl ? 127 : 8, down, modifiers);
  if (key == 9 || key == 27) return web::handlers.char_key(static_cast<unsigned char>(key), down, modifiers);
  if (key != 0) return web::handlers.special_key(key, down, modifiers);
  if (character < 0) return;
  if (ctrl) {
    if (alt) return;
    const int c = character;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) character = c & 0x1f;
    else if (c == ' ') character = ' ';
    else return;
  }
  web::handlers.char_key(static_cast<unsigned char>(character), down, modifiers);
}

}  // namespace

extern "C" {

// One DOM key event: `key` the runtime's name of the physical key (0 for
// keys that speak through their character), `character` the layout's
// character without Ctrl and Alt (-1 when none), `locks` the lock states.
EMSCRIPTEN_KEEPALIVE void web_key_event(int key, int down, int modifiers, int character, int locks) {
  lock_bits.store(locks);
  if (const unsigned bit = held_bit_of(key); bit != 0) {
    if (down)
      held_bits.fetch_or(bit);
    else
      held_bits.fetch_and(~bit);
  }
  if (web::window_created.load()) deliver(key, down != 0, modifiers, character);
}

// The lock states seen with some other event of the page (a click).
EMSCRIPTEN_KEEPALIVE void web_lock_states(int locks) { lock_bits.store(locks); }

}  // extern "C"

namespace platform {

lock_states read_lock_states() {
  const int bits = lock_bits.load();
  return {(bits & caps_lock_bit) != 0, (bits & num_lock_bit) != 0, (bits & scroll_lock_bit) != 0};
}

bool key_is_down(held_key key) { return (held_bits.load() & (1u << static_cast<unsigned>(key))) != 0; }

}  // namespace platform
