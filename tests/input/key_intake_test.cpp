// Key intake: what each key event leaves in the key-string queue, the
// key-hit queue and held_keys, driven by key events as a window back end
// reports them.
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "input_fixture.h"
#include "runtime/base/errors.h"
#include "runtime/base/low_memory.h"
#include "runtime/input/key_table.h"
#include "runtime/platform/key_codes.h"
#include "stored_key_rows.h"

namespace {

constexpr int shift = platform::modifier_shift;
constexpr int ctrl = platform::modifier_ctrl;
constexpr int alt = platform::modifier_alt;

struct key_case {
  std::string name;
  std::function<void()> type;
  std::vector<entry_pair> entries;
  std::vector<std::int32_t> hits;
};

// Holds a modifier key around `inner`.
std::function<void()> holding(key_code modifier, const std::function<void()>& inner) {
  return [=] {
    special_down(modifier);
    inner();
    special_up(modifier);
  };
}

class KeyIntake : public InputTest {};

// The names of the shared table are the runtime's key codes.
TEST(StoredKeysTable, NamesAreTheRuntimesKeyCodes) {
  const std::map<std::string, key_code> runtime = {
      {"Backspace", key::backspace},
      {"Tab", key::tab},
      {"Enter", key::enter},
      {"Escape", key::escape},
      {"Space", ' '},
      {"F1", key::f1},
      {"F10", key::f10},
      {"F11", key::f11},
      {"F12", key::f12},
      {"Home", key::home},
      {"Up", key::up},
      {"PageUp", key::page_up},
      {"Left", key::left},
      {"Right", key::right},
      {"End", key::end},
      {"Down", key::down},
      {"PageDown", key::page_down},
      {"Insert", key::insert},
      {"Delete", key::delete_key},
      {"Pause", key::pause},
      {"NumLock", key::num_lock},
      {"CapsLock", key::caps_lock},
      {"ScrollLock", key::scroll_lock},
      {"RightShift", key::right_shift},
      {"LeftShift", key::left_shift},
      {"RightCtrl", key::right_ctrl},
      {"LeftCtrl", key::left_ctrl},
      {"RightAlt", key::right_alt},
      {"LeftAlt", key::left_alt},
      {"Null", key::null_character},
  };
  EXPECT_EQ(stored_key_names(), runtime);
}

// The modifier keys a chord's modifier holds, and the bits a back end
// reports with the key while they are held (none for AltGr).
struct chord_modifier {
  std::vector<key_code> keys;
  int bits = 0;
};

chord_modifier modifier_named(const std::string& name) {
  if (name == "Shift") return {{key::left_shift}, shift};
  if (name == "RightShift") return {{key::right_shift}, shift};
  if (name == "Ctrl") return {{key::left_ctrl}, ctrl};
  if (name == "RightCtrl") return {{key::right_ctrl}, ctrl};
  if (name == "Alt") return {{key::left_alt}, alt};
  if (name == "RightAlt") return {{key::right_alt}, alt};
  if (name == "AltGr") return {{key::left_ctrl, key::right_alt}, 0};
  ADD_FAILURE() << "no modifier " << name;
  return {};
}

// Each row of the shared table (tests/keys/stored_keys.txt) as the key
// events a back end reports: the modifiers pressed, the key pressed and
// released with their bits, the modifiers released; then what both queues
// hold. The table holds the key table's entries and the PC keyboard's rules
// (Ctrl codes, Ctrl+Enter, Ctrl+Backspace, Shift+Tab, Delete, Ctrl+Alt,
// AltGr, Alt+Enter).
TEST_F(KeyIntake, EachRowOfTheStoredKeysTable) {
  const std::vector<stored_key_row> rows = stored_key_rows();
  ASSERT_FALSE(rows.empty());
  for (const stored_key_row& row : rows) {
    SCOPED_TRACE(row.text);
    reset_key_intake();
    std::vector<key_code> held;
    int bits = 0;
    for (const std::string& name : row.modifiers) {
      const chord_modifier modifier = modifier_named(name);
      for (key_code k : modifier.keys) {
        special_down(k);
        held.push_back(k);
      }
      bits |= modifier.bits;
    }
    const key_code code =
        row.key.size() > 1 && row.key[0] == '#' ? std::stoi(row.key.substr(1)) : stored_key_value(row.key);
    if (code >= 256) {
      tap_special(code, bits);
    } else {
      type_char(code, bits);
    }
    for (auto k = held.rbegin(); k != held.rend(); ++k) special_up(*k);

    std::vector<std::int32_t> hits(held.begin(), held.end());
    hits.insert(hits.end(), row.hits.begin(), row.hits.end());
    for (auto k = held.rbegin(); k != held.rend(); ++k) hits.push_back(-*k);
    EXPECT_EQ(take_all_entries(), row.stored);
    EXPECT_EQ(take_all_hits(), hits);
  }
}

// Key events the table cannot write as a chord: the key table's rows that
// no keyboard event reaches, and events with no key and no character.
TEST_F(KeyIntake, EventsNoChordGives) {
  const std::vector<key_case> cases = {
      {"key table rows no keyboard event reaches: Ctrl with 2, 6 and ;",
       holding(key::left_ctrl,
               [] {
                 for (key_code code : {'2', '6', ';'}) {
                   take_key_press(code);
                   take_key_release(code);
                 }
               }),
       {{0, 3}, {30, 7}},
       {100306, 50, -50, 54, -54, 59, -59, -100306}},
      {"keys with no name and no character, and codes no back end sends",
       [] {
         for (key_code k : {0, -1, 100000, key::system_request, key::null_character, 0x7fffffff}) tap_special(k);
         take_key_event(test_platform::typed_key(-5, true));
         take_key_event(test_platform::typed_key(300, true));
       },
       {},
       {}},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_key_intake();
    c.type();
    EXPECT_EQ(take_all_entries(), c.entries);
    EXPECT_EQ(take_all_hits(), c.hits);
  }
}

TEST_F(KeyIntake, AltEnterRequestsAFullScreenStepAndTypesNothing) {
  full_screen_steps_requested.store(0);
  special_down(key::right_alt);
  take_key_event(test_platform::typed_key(13, true, alt));
  EXPECT_EQ(full_screen_steps_requested.exchange(0), 1);
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{100307}));
  EXPECT_TRUE(take_all_entries().empty());
}

TEST_F(KeyIntake, SixteenPressesFifteenWaitAllEventsKept) {
  std::vector<entry_pair> expected_entries;
  std::vector<std::int32_t> expected_hits;
  for (int i = 0; i < 16; ++i) {
    const unsigned char letter = static_cast<unsigned char>("qwertyuiopasdfgh"[i]);
    type_char(letter);
    if (i < 15) expected_entries.emplace_back(letter, key_table[letter].scan);
    expected_hits.push_back(letter);
    expected_hits.push_back(-letter);
  }
  EXPECT_EQ(take_all_entries(), expected_entries);
  EXPECT_EQ(take_all_hits(), expected_hits);
}

TEST_F(KeyIntake, AutoRepeatAddsEntriesButHoldsTheKeyOnce) {
  for (int i = 0; i < 3; ++i) take_key_event(test_platform::typed_key('a', true, 0));
  EXPECT_EQ(std::count(held_keys.codes, held_keys.codes + held_keys.count, 'a'), 1);
  take_key_event(test_platform::typed_key('a', false, 0));
  EXPECT_EQ(key_is_held('a'), 0);
  EXPECT_EQ(take_all_entries(), (std::vector<entry_pair>{{97, 30}, {97, 30}, {97, 30}}));
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{97, 97, 97, -97}));
}

TEST_F(KeyIntake, ShiftReleasedBeforeTheLetterLeavesTheCapitalHeld) {
  special_down(key::left_shift);
  take_key_event(test_platform::typed_key('A', true, shift));
  special_up(key::left_shift);
  take_key_event(test_platform::typed_key('a', false, 0));  // the release arrives as the unshifted character
  EXPECT_EQ(key_is_held('A'), 1);
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{100304, 65, -100304, -97}));
  take_key_event(test_platform::typed_key('A', false, shift));
  EXPECT_EQ(key_is_held('A'), 0);
}

TEST_F(KeyIntake, KeyHitQueueKeeps8191NewestValues) {
  const int total = 8200;
  for (int i = 1; i <= total; ++i) take_key_release(i);
  ASSERT_EQ(waiting_key_hits(), 8191u);
  std::vector<std::int32_t> hits = take_all_hits();
  ASSERT_EQ(hits.size(), 8191u);
  EXPECT_EQ(hits.front(), -(total - 8190));
  EXPECT_EQ(hits.back(), -total);
  EXPECT_EQ(take_key_hit(), 0);
}

TEST_F(KeyIntake, OverflowingWriterNeverHandsTheReaderADroppedValue) {
  // The writer overflows the ring again and again while the reader takes
  // values: each value read must be newer than the one before.
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (std::int32_t i = 1; i <= 200000; ++i) take_key_release(i);
    done.store(true);
  });
  std::int32_t last = 0;
  bool ordered = true;
  while (!done.load() || waiting_key_hits() != 0) {
    const std::int32_t value = take_key_hit();
    if (value == 0) continue;
    if (-value <= last) ordered = false;
    last = -value;
  }
  writer.join();
  EXPECT_TRUE(ordered);
  EXPECT_EQ(last, 200000);
}

TEST_F(KeyIntake, PauseHoldsUntilTheNextKeyWhichIsSwallowed) {
  take_key_event(test_platform::named_key(key::pause, true));
  EXPECT_EQ(program_paused.load() & 1, 1);
  EXPECT_EQ(event_pending.load(), 1);
  take_key_event(test_platform::named_key(key::pause, false));
  take_key_event(test_platform::named_key(key::pause, true));  // Pause again while paused: still paused
  take_key_event(test_platform::named_key(key::pause, false));
  EXPECT_EQ(program_paused.load() & 1, 1);
  take_key_event(test_platform::typed_key('a', true, 0));
  EXPECT_EQ(program_paused.load() & 1, 0);
  take_key_event(test_platform::typed_key('a', false, 0));
  type_char('b');
  EXPECT_EQ(take_all_entries(), (std::vector<entry_pair>{{98, 48}}));
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{-100019, -100019, -97, 98, -98}));
}

TEST_F(KeyIntake, CtrlNumLockPausesToo) {
  special_down(key::left_ctrl);
  take_key_press(key::num_lock);
  EXPECT_EQ(program_paused.load() & 1, 1);
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{100306}));
}

TEST_F(KeyIntake, BreakEndsTheProgramAndQueuesOnlyItsRelease) {
  special_down(key::left_ctrl);
  take_key_event(test_platform::named_key(key::break_key, true, ctrl));
  EXPECT_EQ(program_ended.load(), 1);
  take_key_event(test_platform::named_key(key::break_key, false, ctrl));
  EXPECT_EQ(take_all_entries(), std::vector<entry_pair>{});
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{100306, -100318}));

  program_ended.store(0);
  take_key_event(test_platform::named_key(key::scroll_lock, true, ctrl));  // Ctrl+Scroll Lock is a break key as well
  EXPECT_EQ(program_ended.load(), 1);
}

// Pause and Break as the keys of a PC keyboard: the press decides what the
// key is until its release, repeats of the held key press nothing more,
// and Scroll Lock is Break with Ctrl and only its light without (the back
// end hears of each toggle of the light).
TEST_F(KeyIntake, PauseAndBreakPairEachReleaseWithItsPress) {
  const auto down = [](key_code k, int modifiers = 0) { return test_platform::named_key(k, true, modifiers); };
  const auto up = [](key_code k, int modifiers = 0) { return test_platform::named_key(k, false, modifiers); };
  struct pairing_case {
    std::string name;
    std::vector<platform::key_event> events;
    std::vector<std::int32_t> hits;
    bool paused = false;
    bool ended = false;
    int light_toggles = 0;
  };
  const key_code ctrl_key = key::left_ctrl;
  const std::vector<pairing_case> cases = {
      {"Pause held: one pause, one release",
       {down(key::pause), down(key::pause), down(key::pause), up(key::pause)},
       {-100019},
       true,
       false},
      {"Ctrl+Pause is Break",
       {down(ctrl_key), down(key::pause, ctrl), up(key::pause, ctrl), up(ctrl_key)},
       {100306, -100318, -100306},
       false,
       true},
      {"Ctrl let go before Pause: the release is still Break's",
       {down(ctrl_key), down(key::pause, ctrl), up(ctrl_key), up(key::pause)},
       {100306, -100306, -100318},
       false,
       true},
      {"a Break key released as Pause",
       {down(ctrl_key), down(key::break_key, ctrl), up(key::pause, ctrl), up(ctrl_key)},
       {100306, -100318, -100306},
       false,
       true},
      {"Ctrl pressed while Pause repeats: still Pause (the Ctrl press resumes)",
       {down(key::pause), down(ctrl_key), down(key::pause, ctrl), up(key::pause, ctrl), up(ctrl_key)},
       {-100019, -100306},
       false,
       false},
      {"Ctrl+Scroll Lock is Break, repeats and all",
       {down(ctrl_key), down(key::scroll_lock, ctrl), down(key::scroll_lock, ctrl), up(key::scroll_lock, ctrl),
        up(ctrl_key)},
       {100306, -100318, -100306},
       false,
       true},
      {"Scroll Lock held, then Ctrl: the next repeat is Break",
       {down(key::scroll_lock), down(ctrl_key), down(key::scroll_lock, ctrl), up(key::scroll_lock, ctrl), up(ctrl_key)},
       {100306, -100318, -100306},
       false,
       true,
       1},
      {"Scroll Lock alone types nothing and toggles its light once per press",
       {down(key::scroll_lock), down(key::scroll_lock), up(key::scroll_lock), down(key::scroll_lock),
        up(key::scroll_lock)},
       {},
       false,
       false,
       2},
      {"a release with no press of its own",
       {up(key::pause), up(key::break_key), up(key::scroll_lock)},
       {},
       false,
       false},
  };
  for (const pairing_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_key_intake();
    program_paused.store(0);
    program_ended.store(0);
    const int toggles_before = test_platform::scroll_lock_toggles();
    for (const platform::key_event& event : c.events) take_key_event(event);
    EXPECT_EQ(test_platform::scroll_lock_toggles() - toggles_before, c.light_toggles);
    EXPECT_EQ(take_all_hits(), c.hits);
    EXPECT_EQ((program_paused.load() & 1) != 0, c.paused);
    EXPECT_EQ(program_ended.load() != 0, c.ended);
    EXPECT_TRUE(take_all_entries().empty());
  }
}

// The Scroll Lock light follows the key also while a message box has the
// keyboard, and a key whose release went to another window is up.
TEST_F(KeyIntake, ScrollLockLightUnderABoxAndAfterFocusLoss) {
  const int before = test_platform::scroll_lock_toggles();
  open_message_boxes.store(1);
  special_down(key::scroll_lock);
  special_up(key::scroll_lock);
  open_message_boxes.store(0);
  EXPECT_EQ(test_platform::scroll_lock_toggles() - before, 1);
  special_down(key::scroll_lock);
  take_focus_lost();
  special_down(key::scroll_lock);
  EXPECT_EQ(test_platform::scroll_lock_toggles() - before, 3);
  EXPECT_TRUE(take_all_hits().empty());
}

// While a message box is open the game window takes no presses; releases
// still arrive, and a Pause pressed during the box pairs with nothing.
TEST_F(KeyIntake, PressesWhileABoxIsOpenAreIgnored) {
  test_platform::set_box_hook([](const test_platform::shown_box&) {
    type_char('a');
    take_key_event(test_platform::named_key(key::pause, true));
    tap_special(key::up);
  });
  show_alert("Division by zero");
  take_key_event(test_platform::named_key(key::pause, false));
  type_char('b');
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{-97, -18432, 98, -98}));
  EXPECT_EQ(take_all_entries(), (std::vector<entry_pair>{{98, 48}}));
  EXPECT_EQ(program_paused.load(), 0);
  EXPECT_EQ(open_message_boxes.load(), 0);
}

TEST_F(KeyIntake, InsertTogglesOnceUnderAutoRepeatAndNotWithShift) {
  for (int i = 0; i < 3; ++i) special_down(key::insert);
  EXPECT_EQ(key_is_held(key::insert_mode_on), 1);
  EXPECT_EQ(low_memory_load(0x417) & 0x80, 0x80);
  EXPECT_EQ(low_memory_load(0x418) & 0x80, 0x80);  // the Insert key itself is held
  special_up(key::insert);
  EXPECT_EQ(low_memory_load(0x418) & 0x80, 0);
  EXPECT_EQ(take_all_entries(), (std::vector<entry_pair>{{0, 82}, {0, 82}, {0, 82}}));

  holding(key::left_shift, [] { tap_special(key::insert); })();
  EXPECT_EQ(key_is_held(key::insert_mode_on), 1);
  tap_special(key::insert);
  EXPECT_EQ(key_is_held(key::insert_mode_on), 0);
  EXPECT_EQ(low_memory_load(0x417) & 0x80, 0);
}

TEST_F(KeyIntake, StatusBytesFollowTheHeldKeys) {
  special_down(key::right_shift);
  special_down(key::left_ctrl);
  special_down(key::right_alt);
  EXPECT_EQ(low_memory_load(0x417), 0x01 | 0x04 | 0x08);
  EXPECT_EQ(low_memory_load(0x418), 0x01);
  EXPECT_EQ(low_memory_load(0x496), 0x02 | 0x10);
  special_up(key::left_ctrl);
  special_down(key::right_ctrl);
  EXPECT_EQ(low_memory_load(0x418) & 0x01, 0);
  EXPECT_EQ(low_memory_load(0x496), 0x01 | 0x02 | 0x10);
  // Pause is not a modifier: it shows at the next refresh.
  take_key_event(test_platform::named_key(key::pause, true));
  refresh_keyboard_status();
  EXPECT_EQ(low_memory_load(0x418) & 0x08, 0x08);
}

TEST_F(KeyIntake, LockStatesArePolledNotTyped) {
  test_platform::set_lock_states({.caps_lock_on = true, .num_lock_on = false, .scroll_lock_on = true});
  sync_lock_keys();
  sync_lock_keys();  // no change, no event
  EXPECT_EQ(key_is_held(key::caps_lock), 1);
  EXPECT_EQ(key_is_held(key::scroll_lock_on), 1);
  EXPECT_EQ(low_memory_load(0x417), 0x40 | 0x10);
  test_platform::set_lock_states({.caps_lock_on = false, .num_lock_on = true, .scroll_lock_on = false});
  sync_lock_keys();
  EXPECT_EQ(key_is_held(key::scroll_lock_on), 0);
  EXPECT_EQ(low_memory_load(0x417), 0x20);
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{100301, -100301, 100300}));
  EXPECT_EQ(take_all_entries(), std::vector<entry_pair>{});
}

TEST_F(KeyIntake, KeysDownAtStartAreHeldButNotQueued) {
  test_platform::set_key_down(platform::held_key::left_shift, true);
  test_platform::set_key_down(platform::held_key::right_ctrl, true);
  test_platform::set_key_down(platform::held_key::scroll_lock, true);
  test_platform::set_lock_states({.caps_lock_on = true, .num_lock_on = true, .scroll_lock_on = true});
  type_char('z');  // left over from before: dropped from both queues
  capture_start_keys();
  for (key_code held :
       {key::left_shift, key::right_ctrl, key::scroll_lock, key::caps_lock, key::num_lock, key::scroll_lock_on}) {
    EXPECT_EQ(key_is_held(held), 1) << held;
  }
  // Num Lock being on while Ctrl is held at start is a state, not Ctrl+Num Lock.
  EXPECT_EQ(program_paused.load(), 0);
  EXPECT_EQ(program_ended.load(), 0);
  EXPECT_EQ(waiting_key_hits(), 0u);
  EXPECT_EQ(low_memory_load(0x41A), 0x1E);
  EXPECT_EQ(low_memory_load(0x41C), 0x1E);
  EXPECT_EQ(low_memory_load(0x417), 0x02 | 0x04 | 0x10 | 0x20 | 0x40);
}

TEST_F(KeyIntake, ConcurrentWritersAndReaderKeepEveryEventWhole) {
  // Window thread typing, display thread polling lock states, program thread
  // reading both queues: run under ThreadSanitizer this checks the hand-over.
  std::atomic<bool> typing_done{false};
  std::thread window([&] {
    for (int i = 0; i < 2000; ++i) type_char(static_cast<unsigned char>('a' + i % 26));
    typing_done.store(true);
  });
  // Each lock change is a key-hit value too. The ring keeps 8191 values and
  // drops the oldest, so an unbounded stream of changes would push letters
  // out whenever the reader is not scheduled for a while; a bounded number
  // keeps this about the hand-over, not the overflow (the real display
  // thread polls ten times a second).
  std::thread display([&] {
    for (int i = 0; i < 1000 && !typing_done.load(); ++i) {
      test_platform::set_lock_states({.caps_lock_on = i % 2 == 0, .num_lock_on = false, .scroll_lock_on = i % 3 == 0});
      sync_lock_keys();
    }
  });
  int letters = 0;
  bool entries_whole = true;
  while (!typing_done.load() || waiting_key_hits() != 0) {
    const std::int32_t hit = take_key_hit();
    if (hit >= 'a' && hit <= 'z') ++letters;
    key_entry entry;
    if (take_key_entry(&entry) && key_table[entry.character].scan != entry.scan) entries_whole = false;
  }
  window.join();
  display.join();
  EXPECT_EQ(letters, 2000);
  EXPECT_TRUE(entries_whole);
}

}  // namespace
