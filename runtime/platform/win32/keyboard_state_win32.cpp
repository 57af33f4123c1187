// Lock states and held keys from Windows' own key state: the toggle bit of
// GetKeyState for the locks, and the keys down at this moment for the
// start-up capture (GetAsyncKeyState: the capture runs before any thread
// reads window messages, so a queue's key state would still be empty).
#include <windows.h>

#include "runtime/platform/platform.h"

namespace platform {

lock_states read_lock_states() {
  lock_states states;
  states.caps_lock_on = (GetKeyState(VK_CAPITAL) & 1) != 0;
  states.num_lock_on = (GetKeyState(VK_NUMLOCK) & 1) != 0;
  states.scroll_lock_on = (GetKeyState(VK_SCROLL) & 1) != 0;
  return states;
}

bool key_is_down(held_key key) {
  static constexpr int virtual_keys[] = {VK_SCROLL,   VK_LSHIFT,   VK_RSHIFT, VK_LCONTROL,
                                         VK_RCONTROL, VK_LMENU,    VK_RMENU};
  return (GetAsyncKeyState(virtual_keys[static_cast<int>(key)]) & 0x8000) != 0;
}

}  // namespace platform
