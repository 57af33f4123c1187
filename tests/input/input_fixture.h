// A clean keyboard and clock for each test: the platform double reset,
// empty key stores, cleared control flags, and helpers that type keys as
// key events, the way a window back end reports them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/base/control.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/input/input_state.h"
#include "runtime/input/key_hit_queue.h"
#include "runtime/input/key_intake.h"
#include "runtime/input/key_reading.h"
#include "runtime/input/key_string_queue.h"
#include "runtime/platform/double/test_platform.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_platform::reset();
    init_string_stores();
    event_pending.store(0);
    pending_error.store(0);
    program_paused.store(0);
    program_ended.store(0);
    stop_requested.store(0);
    open_message_boxes.store(0);
    reset_key_intake();
    reset_key_reading();
    rate_mark = 0;
  }
  void TearDown() override {
    test_platform::advance_clock_on_sleep_in_this_thread(false);
    pending_error.store(0);
    event_pending.store(0);
    program_paused.store(0);
    program_ended.store(0);
  }
};

using entry_pair = std::pair<int, int>;  // (character byte, scan byte)

// Everything waiting in the key-string queue, oldest first (taken out).
inline std::vector<entry_pair> take_all_entries() {
  std::vector<entry_pair> out;
  key_entry entry;
  while (take_key_entry(&entry)) out.emplace_back(entry.character, entry.scan);
  return out;
}

// Everything waiting in the key-hit queue, oldest first (taken out).
inline std::vector<std::int32_t> take_all_hits() {
  std::vector<std::int32_t> out;
  while (waiting_key_hits() != 0) out.push_back(take_key_hit());
  return out;
}

inline void special_down(key_code k, int modifiers = 0) {
  take_key_event(test_platform::named_key(k, true, modifiers));
}
inline void special_up(key_code k, int modifiers = 0) { take_key_event(test_platform::named_key(k, false, modifiers)); }
// The key that types `byte` (test_platform::typed_key), pressed and released
// with the given modifier bits.
inline void type_char(int byte, int modifiers = 0) {
  take_key_event(test_platform::typed_key(byte, true, modifiers));
  take_key_event(test_platform::typed_key(byte, false, modifiers));
}
inline void tap_special(key_code k, int modifiers = 0) {
  special_down(k, modifiers);
  special_up(k, modifiers);
}
