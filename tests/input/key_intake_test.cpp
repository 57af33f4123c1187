// Key intake: what each key event leaves in the key-string queue, the
// key-hit queue and held_keys, driven by key events as a window back end
// reports them.
#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "input_fixture.h"
#include "runtime/base/errors.h"
#include "runtime/base/low_memory.h"
#include "runtime/platform/key_codes.h"
#include "runtime/input/key_table.h"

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
std::function<void()> holding(key_code modifier, std::function<void()> inner) {
  return [=] {
    special_down(modifier);
    inner();
    special_up(modifier);
  };
}

class KeyIntake : public InputTest {};

// Each key event as a back end reports it, and what it leaves in both
// queues: the key table's entries and the PC keyboard's rules (Ctrl codes,
// Ctrl+Enter, Ctrl+Backspace, Shift+Tab, Delete, Ctrl+Alt).
TEST_F(KeyIntake, EachKeyEventGivesItsEntryAndKeyHits) {
  const std::vector<key_case> cases = {
      {"Enter", [] { type_char(13); }, {{13, 28}}, {13, -13}},
      {"Backspace", [] { type_char(8); }, {{8, 14}}, {8, -8}},
      {"Escape", [] { type_char(27); }, {{27, 1}}, {27, -27}},
      {"Tab", [] { type_char(9); }, {{9, 15}}, {9, -9}},
      {"Space", [] { type_char(' '); }, {{32, 57}}, {32, -32}},
      {"a", [] { type_char('a'); }, {{97, 30}}, {97, -97}},
      {"Up", [] { tap_special(key::up); }, {{0, 72}}, {18432, -18432}},
      {"Left", [] { tap_special(key::left); }, {{0, 75}}, {19200, -19200}},
      {"F1", [] { tap_special(key::f1); }, {{0, 59}}, {15104, -15104}},
      {"F12", [] { tap_special(key::f12); }, {{0, 134}}, {34304, -34304}},
      {"Delete", [] { tap_special(key::delete_key); }, {{0, 83}}, {21248, -21248}},
      {"Delete with Ctrl and Alt", holding(key::left_ctrl, holding(key::left_alt, [] {
         tap_special(key::delete_key, ctrl | alt);
       })),
       {{0, 163}}, {100306, 100308, 21248, -21248, -100308, -100306}},
      {"byte 128", [] { type_char(128); }, {{128, 0}}, {128, -128}},
      {"byte 255", [] { type_char(255); }, {{255, 0}}, {255, -255}},
      {"Ctrl+A", holding(key::left_ctrl, [] { type_char('a', ctrl); }), {{1, 30}}, {100306, 97, -97, -100306}},
      {"Ctrl+Shift+A",
       holding(key::left_shift, holding(key::right_ctrl, [] { type_char('A', ctrl | shift); })),
       {{1, 30}},
       {100304, 100305, 65, -65, -100305, -100304}},
      {"Ctrl+A with Caps Lock on is the small letter",
       holding(key::left_ctrl, [] { type_char('A', ctrl); }),
       {{1, 30}},
       {100306, 97, -97, -100306}},
      {"Ctrl+J is filed as Enter", holding(key::left_ctrl, [] { type_char('j', ctrl); }), {{10, 28}},
       {100306, 13, -13, -100306}},
      {"Ctrl+Enter", holding(key::left_ctrl, [] { type_char(13, ctrl); }), {{10, 28}}, {100306, 13, -13, -100306}},
      {"Ctrl+[ is Escape", holding(key::left_ctrl, [] { type_char('[', ctrl); }), {{27, 1}},
       {100306, 27, -27, -100306}},
      {"Ctrl+Escape", holding(key::left_ctrl, [] { type_char(27, ctrl); }), {{27, 1}}, {100306, 27, -27, -100306}},
      {"Ctrl+Shift+2 sends the byte 0, read as one zero byte",
       holding(key::left_ctrl, holding(key::left_shift, [] { type_char('@', ctrl | shift); })),
       {{0, 0}},
       {100306, 100304, 200013, -200013, -100304, -100306}},
      {"Ctrl+Shift+6", holding(key::left_ctrl, [] { type_char('^', ctrl | shift); }), {{30, 0}},
       {100306, 30, -30, -100306}},
      {"Ctrl+Space", holding(key::left_ctrl, [] { type_char(' ', ctrl); }), {{32, 57}}, {100306, 32, -32, -100306}},
      {"Ctrl with a key that sends no Ctrl code", holding(key::left_ctrl, [] {
         type_char(';', ctrl);
         type_char('1', ctrl);
         type_char(9, ctrl);
         type_char(200, ctrl);
       }),
       {}, {100306, -100306}},
      {"Ctrl+Alt with a character", holding(key::left_ctrl, holding(key::left_alt, [] {
         type_char('a', ctrl | alt);
         type_char(13, ctrl | alt);
         type_char(8, ctrl | alt);
       })),
       {}, {100306, 100308, -100308, -100306}},
      {"Ctrl+Up", holding(key::right_ctrl, [] { tap_special(key::up); }), {{0, 141}}, {100305, 18432, -18432, -100305}},
      {"Ctrl+Backspace counts as Ctrl+Delete",
       holding(key::left_ctrl, [] { type_char(8, ctrl); }),
       {{0, 147}},
       {100306, 21248, -21248, -100306}},
      {"Shift+Tab", holding(key::left_shift, [] { type_char(9, shift); }), {{0, 15}}, {100304, 9, -9, -100304}},
      {"Shift+F1", holding(key::right_shift, [] { tap_special(key::f1); }), {{0, 84}}, {100303, 15104, -15104, -100303}},
      {"Shift+F11 like F11", holding(key::left_shift, [] { tap_special(key::f11); }), {{0, 133}},
       {100304, 34048, -34048, -100304}},
      {"Shift+A", holding(key::left_shift, [] { type_char('A', shift); }), {{65, 30}}, {100304, 65, -65, -100304}},
      {"Alt+X", holding(key::left_alt, [] { type_char('x', alt); }), {{0, 45}}, {100308, 120, -120, -100308}},
      {"Alt+1", holding(key::left_alt, [] { type_char('1', alt); }), {{0, 120}}, {100308, 49, -49, -100308}},
      {"Alt+=", holding(key::right_alt, [] { type_char('=', alt); }), {{0, 131}}, {100307, 61, -61, -100307}},
      {"Alt+Space stores nothing", holding(key::left_alt, [] { type_char(' ', alt); }), {}, {100308, 32, -32, -100308}},
      {"Alt+byte 200 still stores the byte", holding(key::left_alt, [] { type_char(200, alt); }), {{200, 0}},
       {100308, 200, -200, -100308}},
      {"AltGr at sign (left Ctrl and right Alt held) takes the Alt column",
       holding(key::left_ctrl, holding(key::right_alt, [] { type_char('@'); })),
       {{0, 121}},
       {100306, 100307, 64, -64, -100307, -100306}},
      {"a layout's own letter", [] { type_char(0xE9); }, {{0xE9, 0}}, {0xE9, -0xE9}},
      {"key table rows no keyboard event reaches: Ctrl with 2, 6 and ;", holding(key::left_ctrl, [] {
         for (key_code code : {'2', '6', ';'}) {
           take_key_press(code);
           take_key_release(code);
         }
       }),
       {{0, 3}, {30, 7}}, {100306, 50, -50, 54, -54, 59, -59, -100306}},
      {"modifiers alone",
       [] {
         for (key_code k : {key::left_shift, key::right_shift, key::left_ctrl, key::right_ctrl, key::left_alt,
                            key::right_alt})
           tap_special(k);
       },
       {},
       {100304, -100304, 100303, -100303, 100306, -100306, 100305, -100305, 100308, -100308, 100307, -100307}},
      {"lock keys type nothing", [] {
         for (key_code k : {key::caps_lock, key::num_lock, key::scroll_lock}) tap_special(k);
       },
       {}, {}},
      {"keys with no name and no character, and codes no back end sends", [] {
         for (key_code k : {0, -1, 100000, key::system_request, key::null_character, 0x7fffffff}) tap_special(k);
         take_key_event(test_platform::typed_key(-5, true));
         take_key_event(test_platform::typed_key(300, true));
       },
       {}, {}},
      {"Alt+Enter steps full screen, only the release is queued",
       holding(key::left_alt, [] { type_char(13, alt); }),
       {},
       {100308, -13, -100308}},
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
  take_key_press(key::scroll_lock);  // Ctrl+Scroll Lock is a break key as well
  EXPECT_EQ(program_ended.load(), 1);
}

// Pause and Break as the keys of a PC keyboard: the press decides what the
// key is until its release, repeats of the held key press nothing more,
// and Scroll Lock is Break with Ctrl and nothing without.
TEST_F(KeyIntake, PauseAndBreakPairEachReleaseWithItsPress) {
  const auto down = [](key_code k, int modifiers = 0) { return test_platform::named_key(k, true, modifiers); };
  const auto up = [](key_code k, int modifiers = 0) { return test_platform::named_key(k, false, modifiers); };
  struct pairing_case {
    std::string name;
    std::vector<platform::key_event> events;
    std::vector<std::int32_t> hits;
    bool paused = false;
    bool ended = false;
  };
  const key_code ctrl_key = key::left_ctrl;
  const std::vector<pairing_case> cases = {
      {"Pause held: one pause, one release",
       {down(key::pause), down(key::pause), down(key::pause), up(key::pause)}, {-100019}, true, false},
      {"Ctrl+Pause is Break",
       {down(ctrl_key), down(key::pause, ctrl), up(key::pause, ctrl), up(ctrl_key)}, {100306, -100318, -100306}, false,
       true},
      {"Ctrl let go before Pause: the release is still Break's",
       {down(ctrl_key), down(key::pause, ctrl), up(ctrl_key), up(key::pause)}, {100306, -100306, -100318}, false, true},
      {"a Break key released as Pause",
       {down(ctrl_key), down(key::break_key, ctrl), up(key::pause, ctrl), up(ctrl_key)}, {100306, -100318, -100306},
       false, true},
      {"Ctrl pressed while Pause repeats: still Pause (the Ctrl press resumes)",
       {down(key::pause), down(ctrl_key), down(key::pause, ctrl), up(key::pause, ctrl), up(ctrl_key)},
       {-100019, -100306}, false, false},
      {"Ctrl+Scroll Lock is Break, repeats and all",
       {down(ctrl_key), down(key::scroll_lock, ctrl), down(key::scroll_lock, ctrl), up(key::scroll_lock, ctrl),
        up(ctrl_key)},
       {100306, -100318, -100306}, false, true},
      {"Scroll Lock held, then Ctrl: the next repeat is Break",
       {down(key::scroll_lock), down(ctrl_key), down(key::scroll_lock, ctrl), up(key::scroll_lock, ctrl), up(ctrl_key)},
       {100306, -100318, -100306}, false, true},
      {"Scroll Lock alone types nothing", {down(key::scroll_lock), up(key::scroll_lock)}, {}, false, false},
      {"a release with no press of its own", {up(key::pause), up(key::break_key), up(key::scroll_lock)}, {}, false,
       false},
  };
  for (const pairing_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_key_intake();
    program_paused.store(0);
    program_ended.store(0);
    for (const platform::key_event& event : c.events) take_key_event(event);
    EXPECT_EQ(take_all_hits(), c.hits);
    EXPECT_EQ((program_paused.load() & 1) != 0, c.paused);
    EXPECT_EQ(program_ended.load() != 0, c.ended);
    EXPECT_TRUE(take_all_entries().empty());
  }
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
  for (key_code held : {key::left_shift, key::right_ctrl, key::scroll_lock, key::caps_lock, key::num_lock,
                        key::scroll_lock_on}) {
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
  std::thread display([&] {
    for (int i = 0; !typing_done.load(); ++i) {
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
