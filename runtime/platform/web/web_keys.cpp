// Keys of the page: web_library.js reads each DOM keydown and keyup of the
// canvas (its `code` names the physical key, by the table there; its `key`
// the character the layout gives) and passes them here as the key events of
// key_codes.h; the PC keyboard's rules are runtime/input's. The lock states
// come with every event (getModifierState), and the held Shift, Ctrl and
// Alt keys are followed from the events. A blur of the canvas or the page,
// or a hidden tab, is the window's focus_lost.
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
    case key::scroll_lock:
      return bit(held_key::scroll_lock);
    case key::left_shift:
      return bit(held_key::left_shift);
    case key::right_shift:
      return bit(held_key::right_shift);
    case key::left_ctrl:
      return bit(held_key::left_ctrl);
    case key::right_ctrl:
      return bit(held_key::right_ctrl);
    case key::left_alt:
      return bit(held_key::left_alt);
    case key::right_alt:
      return bit(held_key::right_alt);
    default:
      return 0;
  }
}

}  // namespace

extern "C" {

// One DOM key event: `key` the runtime's name of the physical key (0 for
// keys that speak through their character), `character` the layout's
// character without Ctrl and Alt (-1 when none), `locks` the lock states.
EMSCRIPTEN_KEEPALIVE void web_key_event(int key, int down, int modifiers, int character, int locks) {
  lock_bits.store(locks);
  if (const unsigned bit = held_bit_of(key); bit != 0) {
    if (down) held_bits.fetch_or(bit);
    else held_bits.fetch_and(~bit);
  }
  if (web::window_created.load()) web::handlers.key(platform::key_event{key, down != 0, modifiers, character});
}

// The game's keys went elsewhere (the canvas or the page lost the focus, the
// tab was hidden): the releases of keys down now will not come.
EMSCRIPTEN_KEEPALIVE void web_focus_lost() {
  held_bits.store(0);
  if (web::window_created.load()) web::handlers.focus_lost();
}

// The lock states seen with some other event of the page (a click).
EMSCRIPTEN_KEEPALIVE void web_lock_states(int locks) { lock_bits.store(locks); }

}  // extern "C"

namespace platform {

lock_states read_lock_states() {
  const int bits = lock_bits.load();
  return {(bits & caps_lock_bit) != 0, (bits & num_lock_bit) != 0, (bits & scroll_lock_bit) != 0};
}

void scroll_lock_toggled() {}  // the browser reports the state with each event

bool key_is_down(held_key key) { return (held_bits.load() & (1u << static_cast<unsigned>(key))) != 0; }

}  // namespace platform
