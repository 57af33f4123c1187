// The window losing the keyboard focus while keys are down: their releases
// go to another window, so key intake drops every held key itself, queues
// nothing for it, and the keys typed after the focus comes back act as if
// nothing had been held.
#include <functional>
#include <string>
#include <vector>

#include "input_fixture.h"
#include "runtime/base/low_memory.h"
#include "runtime/platform/key_codes.h"

namespace {

constexpr int shift = platform::modifier_shift;
constexpr int ctrl = platform::modifier_ctrl;
constexpr int alt = platform::modifier_alt;

class FocusLoss : public InputTest {};

struct held_case {
  std::string name;
  std::function<void()> press;  // the presses whose releases go elsewhere
  std::vector<std::int32_t> press_hits;
};

// Each key held over a focus loss: after it the key is up, the keyboard
// status bytes say so, nothing was queued for the loss, and Enter then
// typed is a plain Enter (stored, no full-screen step) and the letter a
// plain letter.
TEST_F(FocusLoss, HeldKeysAreUpAfterItWithNothingQueued) {
  const std::vector<held_case> cases = {
      {"left Alt", [] { special_down(key::left_alt); }, {key::left_alt}},
      {"right Alt", [] { special_down(key::right_alt); }, {key::right_alt}},
      {"left Ctrl", [] { special_down(key::left_ctrl); }, {key::left_ctrl}},
      {"right Ctrl", [] { special_down(key::right_ctrl); }, {key::right_ctrl}},
      {"left Shift", [] { special_down(key::left_shift); }, {key::left_shift}},
      {"right Shift", [] { special_down(key::right_shift); }, {key::right_shift}},
      {"a letter", [] { take_key_event(test_platform::typed_key('x', true)); }, {'x'}},
      {"Alt and Tab (the window switcher's keys)",
       [] {
         special_down(key::left_alt);
         take_key_event(test_platform::typed_key(9, true, alt));
       },
       {key::left_alt, 9}},
      {"Ctrl, Shift and Alt together",
       [] {
         special_down(key::left_ctrl);
         special_down(key::left_shift, ctrl);
         special_down(key::right_alt, ctrl | shift);
       },
       {key::left_ctrl, key::left_shift, key::right_alt}},
      {"Insert, an extended key", [] { special_down(key::insert); }, {key::insert}},
  };
  for (const held_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.press();
    take_all_entries();
    EXPECT_EQ(take_all_hits(), c.press_hits);

    take_focus_lost();
    EXPECT_TRUE(take_all_hits().empty()) << "the dropped keys queue no releases";
    EXPECT_TRUE(take_all_entries().empty());
    for (key_code code : {key::left_alt, key::right_alt, key::left_ctrl, key::right_ctrl, key::left_shift,
                          key::right_shift, static_cast<key_code>('x'), static_cast<key_code>(9), key::insert})
      EXPECT_EQ(key_is_held(code), 0) << code;
    EXPECT_EQ(low_memory[0x417] & 0x0F, 0) << "Shift, Ctrl and Alt bits";
    EXPECT_EQ(low_memory[0x418] & 0x83, 0) << "left Ctrl, left Alt, Insert bits";
    EXPECT_EQ(low_memory[0x496] & 0x03, 0) << "right Ctrl, right Alt bits";

    // The focus is back: Enter and a letter are themselves.
    type_char(13);
    type_char('l');
    EXPECT_EQ(full_screen_steps_requested.exchange(0), 0);
    EXPECT_EQ(take_all_entries(), (std::vector<entry_pair>{{13, 28}, {'l', 38}}));
    EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{13, -13, 'l', -'l'}));
  }
}

// The releases that reach the window later (the key was still down when the
// focus came back) change nothing more: each queues its negative, as any
// release does, and no key comes back as held.
TEST_F(FocusLoss, LateReleasesQueueOnlyThemselves) {
  special_down(key::left_alt);
  take_key_event(test_platform::typed_key('q', true, alt));
  take_all_entries();
  take_all_hits();
  take_focus_lost();
  special_up(key::left_alt);
  take_key_event(test_platform::typed_key('q', false));
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{-key::left_alt, -'q'}));
  EXPECT_TRUE(take_all_entries().empty());
  EXPECT_EQ(key_is_held(key::left_alt), 0);
  EXPECT_EQ(key_is_held('q'), 0);
}

// The states are no held keys: Caps Lock and Num Lock on, Scroll Lock on
// and insert mode stay, and no later poll of the lock states sees a change.
TEST_F(FocusLoss, LockStatesAndInsertModeStay) {
  test_platform::set_lock_states({true, true, true});
  sync_lock_keys();
  tap_special(key::insert);  // insert mode on
  take_all_entries();
  take_all_hits();
  const std::uint8_t status_417 = low_memory[0x417];
  take_focus_lost();
  EXPECT_EQ(key_is_held(key::caps_lock), 1);
  EXPECT_EQ(key_is_held(key::num_lock), 1);
  EXPECT_EQ(key_is_held(key::scroll_lock_on), 1);
  EXPECT_EQ(key_is_held(key::insert_mode_on), 1);
  EXPECT_EQ(low_memory[0x417], status_417);
  sync_lock_keys();
  EXPECT_TRUE(take_all_hits().empty());
}

// Keys waiting for the program when the focus goes stay waiting, once each;
// the loss adds nothing a wait could read twice.
TEST_F(FocusLoss, WaitingKeysStayOnceEach) {
  type_char('l');
  special_down(key::left_shift);
  take_key_event(test_platform::typed_key('O', true, shift));
  take_focus_lost();
  take_focus_lost();  // a back end may report one loss twice
  type_char('k');
  EXPECT_EQ(take_all_entries(), (std::vector<entry_pair>{{'l', 38}, {'O', 24}, {'k', 37}}));
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{'l', -'l', key::left_shift, 'O', 'k', -'k'}));
}

// Pause and Break whose releases went elsewhere: the next press of the key
// is a press again, not an auto-repeat of the old one. A pause the player
// asked for stays until a key ends it.
TEST_F(FocusLoss, PauseKeyHeldOverTheLossPressesAgainAfterIt) {
  special_down(key::pause);
  EXPECT_NE(program_paused.load() & program_paused_by_key, 0);
  take_focus_lost();
  EXPECT_NE(program_paused.load() & program_paused_by_key, 0) << "the pause outlives the focus";
  EXPECT_EQ(key_is_held(key::pause), 0);
  type_char('a');  // ends the pause, swallowed
  EXPECT_EQ(program_paused.load() & program_paused_by_key, 0);
  take_all_hits();
  special_down(key::pause);
  EXPECT_NE(program_paused.load() & program_paused_by_key, 0) << "a new press, not a repeat";
  special_up(key::pause);
  EXPECT_EQ(take_all_hits(), (std::vector<std::int32_t>{-key::pause}));
}

// A message box open when the focus goes: presses are the box's, the loss
// still drops the keys held before it opened.
TEST_F(FocusLoss, DropsHeldKeysWhileABoxIsOpen) {
  special_down(key::left_alt);
  open_message_boxes.store(1);
  take_focus_lost();
  open_message_boxes.store(0);
  take_all_hits();
  type_char(13);
  EXPECT_EQ(full_screen_steps_requested.exchange(0), 0);
  EXPECT_EQ(take_all_entries(), (std::vector<entry_pair>{{13, 28}}));
}

}  // namespace
