// Lock states and held keys from Windows' own key state: the toggle bits of
// the thread's key state for the locks (read whole in one call: they are
// polled several times a second, and under Wine each read is a request to
// its server), and the keys down at this moment for the
// start-up capture (GetAsyncKeyState: the capture runs before any thread
// reads window messages, so a queue's key state would still be empty).
#include <windows.h>

#include "runtime/platform/platform.h"

namespace platform {

void scroll_lock_toggled() {}  // Windows keeps the state (GetKeyState)

lock_states read_lock_states() {
  BYTE keys[256] = {};
  if (!GetKeyboardState(keys)) {  // not expected; then key by key
    for (int key : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL}) keys[key] = static_cast<BYTE>(GetKeyState(key));
  }
  lock_states states;
  states.caps_lock_on = (keys[VK_CAPITAL] & 1) != 0;
  states.num_lock_on = (keys[VK_NUMLOCK] & 1) != 0;
  states.scroll_lock_on = (keys[VK_SCROLL] & 1) != 0;
  return states;
}

bool key_is_down(held_key key) {
  static constexpr int virtual_keys[] = {VK_SCROLL, VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU};
  return (GetAsyncKeyState(virtual_keys[static_cast<int>(key)]) & 0x8000) != 0;
}

}  // namespace platform
