// The lock keys and the keys already down at start-up. Caps Lock, Num Lock
// and Scroll Lock are not taken from the window's callbacks: the display
// thread polls their toggle states and enters the changes here.
#include <mutex>

#include "runtime/input/held_keys.h"
#include "runtime/input/input_state.h"
#include "runtime/input/key_hit_queue.h"
#include "runtime/input/key_intake.h"
#include "runtime/input/keyboard_status.h"
#include "runtime/platform/key_codes.h"
#include "runtime/platform/platform.h"

namespace {

// A lock whose toggle state is kept as a held key code: a change is taken in
// as a press (turned on) or a release (turned off).
void follow_lock_state(key_code code, bool on) {
  if (on == (key_is_held(code) != 0)) return;
  if (on) {
    take_key_press(code);
  } else {
    take_key_release(code);
  }
  refresh_keyboard_status();
}

}  // namespace

void sync_lock_keys() {
  const platform::lock_states locks = platform::read_lock_states();
  {
    std::lock_guard lock(intake_lock);
    if (locks.scroll_lock_on != held_keys_contain(key::scroll_lock_on)) {
      held_keys_toggle(key::scroll_lock_on);
      refresh_keyboard_status_locked();
    }
  }
  follow_lock_state(key::caps_lock, locks.caps_lock_on);
  follow_lock_state(key::num_lock, locks.num_lock_on);
}

void capture_start_keys() {
  const platform::lock_states locks = platform::read_lock_states();
  if (locks.scroll_lock_on) {
    std::lock_guard lock(intake_lock);
    held_keys_add(key::scroll_lock_on);
  }
  // The lock states go in before the modifiers: entered after a held Ctrl,
  // Num Lock being on would count as Ctrl+Num Lock and start the program
  // paused.
  if (locks.caps_lock_on) take_key_press(key::caps_lock);
  if (locks.num_lock_on) take_key_press(key::num_lock);
  static constexpr struct {
    platform::held_key key;
    key_code code;
  } start_keys[] = {
      {platform::held_key::scroll_lock, key::scroll_lock}, {platform::held_key::left_shift, key::left_shift},
      {platform::held_key::right_shift, key::right_shift}, {platform::held_key::left_ctrl, key::left_ctrl},
      {platform::held_key::right_ctrl, key::right_ctrl},   {platform::held_key::left_alt, key::left_alt},
      {platform::held_key::right_alt, key::right_alt},
  };
  for (const auto& start_key : start_keys) {
    if (platform::key_is_down(start_key.key)) take_key_press(start_key.code);
  }
  // A Scroll Lock key already down is held; its light is the state read
  // above.
  std::lock_guard lock(intake_lock);
  refresh_keyboard_status_locked();
  clear_key_hit_queue();
  reset_key_string_queue();
}
