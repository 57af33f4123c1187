/*
 * Rebuilds three keyboard status bytes from the held-key set on every call, rather than flipping
 * single bits, so they depend on nothing but what the set holds at that moment.
 */
#include "runtime/input/keyboard_status.h"

#include <cstdint>
#include <mutex>

#include "runtime/base/low_memory.h"
#include "runtime/input/held_keys.h"
#include "runtime/input/input_state.h"
#include "runtime/platform/key_codes.h"

namespace {

std::uint8_t bit_if(key_code code, int bit) {
  return held_keys_contain(code) ? static_cast<std::uint8_t>(1 << bit) : 0;
}

}  // namespace

void refresh_keyboard_status_locked() {
  const bool ctrl = held_keys_contain(key::left_ctrl) || held_keys_contain(key::right_ctrl);
  const bool alt = held_keys_contain(key::left_alt) || held_keys_contain(key::right_alt);
  // Bits 4 and 7 come from the state markers here, but from the keys themselves in the second
  // byte. Left Shift with right Ctrl gives 2 + 4 = 6.
  const std::uint8_t status = bit_if(key::right_shift, 0) | bit_if(key::left_shift, 1) |
                              static_cast<std::uint8_t>((ctrl ? 1 : 0) << 2) |
                              static_cast<std::uint8_t>((alt ? 1 : 0) << 3) | bit_if(key::scroll_lock_on, 4) |
                              bit_if(key::num_lock, 5) | bit_if(key::caps_lock, 6) | bit_if(key::insert_mode_on, 7);
  const std::uint8_t status_2 = bit_if(key::left_ctrl, 0) | bit_if(key::left_alt, 1) | bit_if(key::system_request, 2) |
                                bit_if(key::pause, 3) | bit_if(key::scroll_lock, 4) | bit_if(key::insert, 7);
  const std::uint8_t status_3 = bit_if(key::right_ctrl, 0) | bit_if(key::right_alt, 1) | (1 << 4);
  low_memory_store(keyboard_status_offset, status);
  low_memory_store(keyboard_status_2_offset, status_2);
  low_memory_store(keyboard_status_3_offset, status_3);
}

// Takes intake_lock itself, so code already holding it must call refresh_keyboard_status_locked
// instead: a std::mutex cannot be locked twice by one thread.
void refresh_keyboard_status() {
  std::lock_guard lock(intake_lock);
  refresh_keyboard_status_locked();
}
