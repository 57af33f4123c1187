// A storm of random key events through intake, the program's only outside
// input, while a reader drains both queues on another thread as the game's
// waits do: presses, releases, repeats, modifiers, lock keys, Pause, Break,
// Alt+Enter, and keys and characters no keyboard sends. The queues must
// stay within their sizes, and once the storm has passed, keys typed while
// the reader runs must reach it complete and in order.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "input/input_fixture.h"
#include "runtime/platform/key_codes.h"

namespace {

// TESSALINE_STORM_KEYS sets the number of random events (2 x 10^5 by
// default, quick under ThreadSanitizer; 10^6 or more for a long run).
long storm_events() {
  const char* given = std::getenv("TESSALINE_STORM_KEYS");
  return given ? std::atol(given) : 200000;
}

constexpr std::uint32_t key_hit_capacity = 8191;
constexpr int key_string_capacity = 15;

const key_code special_codes[] = {
    key::f1,
    key::f10,
    key::f11,
    key::f12,
    key::home,
    key::up,
    key::page_up,
    key::left,
    key::right,
    key::end,
    key::down,
    key::page_down,
    key::insert,
    key::delete_key,
    key::num_lock,
    key::caps_lock,
    key::scroll_lock,
    key::left_shift,
    key::right_shift,
    key::left_ctrl,
    key::right_ctrl,
    key::left_alt,
    key::right_alt,
    key::system_request,
    0,
    -1,
    -100019,
    0x7fffffff,
    -0x7fffffff - 1,
    256,
    200013,
    100000,
};

class KeyStorm : public InputTest {
 protected:
  void TearDown() override {
    exit_request.store(0);
    full_screen_steps_requested.store(0);
    InputTest::TearDown();
  }
};

TEST_F(KeyStorm, RandomEventsKeepTheQueuesBoundedAndTypedKeysArriveInOrder) {
  std::atomic<bool> reading{true};
  std::atomic<std::uint32_t> most_hits_waiting{0};
  std::vector<std::int32_t> hits_after_storm;
  std::atomic<bool> record{false};

  std::thread reader([&] {
    while (reading.load()) {
      const std::uint32_t waiting = waiting_key_hits();
      if (waiting > most_hits_waiting.load()) most_hits_waiting.store(waiting);
      while (waiting_key_hits() != 0) {
        const std::int32_t hit = take_key_hit();
        // Looked at after the hit is taken: a key typed after the switch
        // is always recorded.
        if (record.load()) hits_after_storm.push_back(hit);
      }
      key_entry entry;
      while (take_key_entry(&entry)) {
      }
      std::this_thread::yield();
    }
  });

  std::mt19937 random(12);
  const long events = storm_events();
  for (long i = 0; i < events; ++i) {
    const bool down = (random() & 3) != 0;  // more presses than releases: repeats
    const int modifiers = static_cast<int>(random() & 7);
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        take_key_event(test_platform::typed_key(static_cast<int>(random() % 300) - 20, down, modifiers));
        break;
      case 3:
        take_key_event(test_platform::typed_key(13, down, platform::modifier_alt));  // Alt+Enter
        break;
      case 4:
      case 5:
        take_key_event(test_platform::named_key(special_codes[random() % std::size(special_codes)], down, modifiers));
        break;
      case 6:
        take_key_event(test_platform::named_key(key::pause, down, modifiers));
        break;
      default:
        take_key_event(test_platform::named_key((random() & 1) ? key::break_key : key::scroll_lock, down, modifiers));
        break;
    }
  }

  // Calm again: every key up, no pause, the queues drained by the reader.
  for (key_code released : {key::left_shift, key::right_shift, key::left_ctrl, key::right_ctrl, key::left_alt,
                            key::right_alt, key::pause, key::scroll_lock}) {
    take_key_event(test_platform::named_key(released, false));
  }
  if (program_paused.load() != 0) type_char(' ');  // the press that ends a pause is swallowed
  while (waiting_key_hits() != 0) std::this_thread::yield();
  record.store(true);

  std::vector<std::int32_t> typed;
  for (int i = 0; i < 3000; ++i) {
    const unsigned char letter = static_cast<unsigned char>('a' + i % 26);
    type_char(letter);
    typed.push_back(letter);
    typed.push_back(-letter);
  }
  while (waiting_key_hits() != 0) std::this_thread::yield();
  reading.store(false);
  reader.join();

  EXPECT_LE(most_hits_waiting.load(), key_hit_capacity);
  EXPECT_EQ(hits_after_storm, typed);
  EXPECT_EQ(program_paused.load(), 0);

  // With nobody reading, the key-string buffer still holds no more than it
  // can: the keys beyond it are dropped, the first ones kept.
  for (int i = 0; i < 40; ++i) {
    type_char('a' + i % 26);
  }
  const std::vector<entry_pair> entries = take_all_entries();
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(key_string_capacity));
  EXPECT_EQ(entries.front().first, 'a');
}

}  // namespace
