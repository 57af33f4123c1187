// The Windows console's key records as key events (console_keys.h): built
// and run in the Linux tree and, under Wine, in the Windows tree, where the
// console's values are also checked against the Windows headers.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/platform/win32_console/console_keys.h"

namespace {

using platform::key_event;
using platform::modifier_alt;
using platform::modifier_ctrl;
using platform::modifier_shift;
using platform::no_character;
using win32_console::key_record;
namespace ck = win32_console::control_key;
namespace vk = win32_console::virtual_key;

// Runs hand-written console key records through decode_key and compares the resulting events with
// the ones expected. Most of the behaviour sits in a table that one test walks, a record and its
// single expected event per row. Separate tests cover what the table's form can't show: how many
// events a repeat count gives, and a caller's own mapping from character to byte. The Windows-only
// test ties the constants used in the table to the system's, so that the rows stand for real
// console input.
std::vector<key_event> decoded(const key_record& record) {
  std::vector<key_event> events;
  win32_console::decode_key(record, &events);
  return events;
}

// Puts the four compared fields into one string, so that a single EXPECT_EQ covers them and a
// failure prints both events readably. A plain press of the letter a reads "key 0 down modifiers 0
// character 97"; the character is printed as its number, so control codes and no_character show up
// too.
std::string text_of(const key_event& e) {
  return "key " + std::to_string(e.key) + (e.down ? " down" : " up") + " modifiers " + std::to_string(e.modifiers) +
         " character " + std::to_string(e.character);
}

// One row of the table. Both aggregates are filled by position, so a change in the field order of
// key_record or key_event must be carried into the rows.
struct decoding_case {
  // Added to the failure message, since the loop over the rows would otherwise not tell which one
  // failed.
  const char* what;
  // In order: down, repeat count, virtual key code, scan code, character, control key state. Both
  // Shift keys share one virtual key code and differ by scan code, 0x2A or 0x36; for Ctrl and Alt
  // it is the enhanced bit that tells right from left.
  key_record record;
  // In order: key, down, modifiers, character. The key is 0 where the record has no named key;
  // named keys carry no_character even if the record has one, as Enter does with u'\r'.
  key_event expected;
};

// Records as a console gives them (US layout unless said otherwise).
const decoding_case cases[] = {
    {"a letter", {true, 1, 'A', 0x1E, u'a', 0}, {0, true, 0, 'a'}},
    {"its release carries the character too", {false, 1, 'A', 0x1E, u'a', 0}, {0, false, 0, 'a'}},
    {"Shift+A", {true, 1, 'A', 0x1E, u'A', ck::shift}, {0, true, modifier_shift, 'A'}},
    {"Caps Lock on: A", {true, 1, 'A', 0x1E, u'A', ck::caps_lock_on}, {0, true, 0, 'A'}},
    {"Ctrl+A: the letter, not the control code", {true, 1, 'A', 0x1E, 1, ck::left_ctrl}, {0, true, modifier_ctrl, 'a'}},
    {"Ctrl+Shift+A",
     {true, 1, 'A', 0x1E, 1, ck::left_ctrl | ck::shift},
     {0, true, modifier_ctrl | modifier_shift, 'A'}},
    {"Ctrl+Shift+A with Caps Lock on",
     {true, 1, 'A', 0x1E, 1, ck::right_ctrl | ck::shift | ck::caps_lock_on},
     {0, true, modifier_ctrl | modifier_shift, 'a'}},
    {"Ctrl+2: the digit", {true, 1, '2', 0x03, 0, ck::left_ctrl}, {0, true, modifier_ctrl, '2'}},
    {"Ctrl+[ (a control code the layout chose): none",
     {true, 1, 0xDB, 0x1A, 27, ck::left_ctrl},
     {0, true, modifier_ctrl, no_character}},
    {"Alt+X", {true, 1, 'X', 0x2D, u'x', ck::left_alt}, {0, true, modifier_alt, 'x'}},
    {"AltGr+Q on a German layout: @ without Ctrl and Alt",
     {true, 1, 'Q', 0x10, u'@', ck::right_alt | ck::left_ctrl},
     {0, true, 0, '@'}},
    {"Ctrl+Alt+A, no AltGr character",
     {true, 1, 'A', 0x1E, 1, ck::left_alt | ck::left_ctrl},
     {0, true, modifier_ctrl | modifier_alt, 'a'}},
    {"a Latin-1 character", {true, 1, 0xDE, 0x28, u'\u00e4', 0}, {0, true, 0, 0xE4}},
    {"beyond the code page: no character", {true, 1, vk::packet, 0, u'\u20ac', 0}, {0, true, 0, no_character}},
    {"a key with neither name nor character", {true, 1, 0x5B, 0x5B, 0, ck::enhanced}, {0, true, 0, no_character}},
    {"Enter", {true, 1, vk::return_key, 0x1C, u'\r', 0}, {key::enter, true, 0, no_character}},
    {"keypad Enter", {true, 1, vk::return_key, 0x1C, u'\r', ck::enhanced}, {key::enter, true, 0, no_character}},
    {"Backspace", {true, 1, vk::back, 0x0E, 8, 0}, {key::backspace, true, 0, no_character}},
    {"Escape", {true, 1, vk::escape, 0x01, 27, 0}, {key::escape, true, 0, no_character}},
    {"Shift+Tab", {true, 1, vk::tab, 0x0F, 0, ck::shift}, {key::tab, true, modifier_shift, no_character}},
    {"F1", {true, 1, vk::f1, 0x3B, 0, 0}, {key::f1, true, 0, no_character}},
    {"F10", {true, 1, vk::f1 + 9, 0x44, 0, 0}, {key::f10, true, 0, no_character}},
    {"F12", {true, 1, vk::f12, 0x58, 0, 0}, {key::f12, true, 0, no_character}},
    {"Up", {true, 1, vk::up, 0x48, 0, ck::enhanced}, {key::up, true, 0, no_character}},
    {"keypad 8 with Num Lock off", {true, 1, vk::up, 0x48, 0, 0}, {key::up, true, 0, no_character}},
    {"Page Down", {false, 1, vk::next, 0x51, 0, ck::enhanced}, {key::page_down, false, 0, no_character}},
    {"Delete", {true, 1, vk::delete_key, 0x53, 0, ck::enhanced}, {key::delete_key, true, 0, no_character}},
    {"left Shift", {true, 1, vk::shift, 0x2A, 0, ck::shift}, {key::left_shift, true, modifier_shift, no_character}},
    {"right Shift", {true, 1, vk::shift, 0x36, 0, ck::shift}, {key::right_shift, true, modifier_shift, no_character}},
    {"right Shift's release", {false, 1, vk::shift, 0x36, 0, 0}, {key::right_shift, false, 0, no_character}},
    {"left Ctrl", {true, 1, vk::control, 0x1D, 0, ck::left_ctrl}, {key::left_ctrl, true, modifier_ctrl, no_character}},
    {"right Ctrl",
     {true, 1, vk::control, 0x1D, 0, ck::right_ctrl | ck::enhanced},
     {key::right_ctrl, true, modifier_ctrl, no_character}},
    {"left Alt", {true, 1, vk::menu, 0x38, 0, ck::left_alt}, {key::left_alt, true, modifier_alt, no_character}},
    {"right Alt", {false, 1, vk::menu, 0x38, 0, ck::enhanced}, {key::right_alt, false, 0, no_character}},
    {"Caps Lock", {true, 1, vk::capital, 0x3A, 0, ck::caps_lock_on}, {key::caps_lock, true, 0, no_character}},
    {"Num Lock", {true, 1, vk::numlock, 0x45, 0, ck::enhanced}, {key::num_lock, true, 0, no_character}},
    {"Scroll Lock", {true, 1, vk::scroll, 0x46, 0, 0}, {key::scroll_lock, true, 0, no_character}},
    {"Pause", {true, 1, vk::pause, 0x45, 0, 0}, {key::pause, true, 0, no_character}},
    {"Ctrl+Pause: Break",
     {true, 1, vk::cancel, 0x46, 0, ck::left_ctrl | ck::enhanced},
     {key::break_key, true, modifier_ctrl, no_character}},
};

TEST(ConsoleKeys, EachRecordGivesTheEventTheWindowWouldGive) {
  for (const decoding_case& c : cases) {
    const std::vector<key_event> events = decoded(c.record);
    // Must be an ASSERT: events[0] below would read past the end of an empty vector. It ends the
    // whole loop, whereas a wrong event only fails its own row and the later rows still run.
    ASSERT_EQ(events.size(), 1u) << c.what;
    EXPECT_EQ(text_of(events[0]), text_of(c.expected)) << c.what;
  }
}

TEST(ConsoleKeys, RepeatCountGivesThatManyPressesAndAReleaseIsOne) {
  // A held key can arrive as one record with a count, and each repeat has to become its own press:
  // 3 gives three events.
  EXPECT_EQ(decoded({true, 3, 'A', 0x1E, u'a', 0}).size(), 3u);
  EXPECT_EQ(decoded({true, 0, 'A', 0x1E, u'a', 0}).size(), 1u);  // a count of 0 is still the press
  // The count applies to presses only, so a release with count 4 is still one event.
  EXPECT_EQ(decoded({false, 4, 'A', 0x1E, u'a', 0}).size(), 1u);
}

// The third argument replaces the default mapping. The lambda changes the euro sign alone and
// hands other characters to latin1_byte.
TEST(ConsoleKeys, TheCodePageOfTheMachineChoosesTheByte) {
  std::vector<key_event> events;
  // Code page 1252 has the euro sign at 0x80.
  win32_console::decode_key({true, 1, 'E', 0x12, u'\u20ac', ck::right_alt | ck::left_ctrl}, &events,
                            [](char16_t c) { return c == u'\u20ac' ? 0x80 : win32_console::latin1_byte(c); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].character, 0x80);
  // Right Alt with left Ctrl is AltGr here: as the record holds a printable character, both
  // modifiers are dropped. In the table's Ctrl+Alt+A row the character is control code 1, and both
  // stay.
  EXPECT_EQ(events[0].modifiers, 0);
}

#ifdef _WIN32
// The comparisons are static_asserts, so a wrong constant stops the build of this test instead of
// failing at run time.
TEST(ConsoleKeys, TheValuesAreTheWindowsHeaders) {
  static_assert(ck::right_alt == RIGHT_ALT_PRESSED && ck::left_alt == LEFT_ALT_PRESSED);
  static_assert(ck::right_ctrl == RIGHT_CTRL_PRESSED && ck::left_ctrl == LEFT_CTRL_PRESSED);
  static_assert(ck::shift == SHIFT_PRESSED && ck::num_lock_on == NUMLOCK_ON && ck::scroll_lock_on == SCROLLLOCK_ON);
  static_assert(ck::caps_lock_on == CAPSLOCK_ON && ck::enhanced == ENHANCED_KEY);
  static_assert(vk::cancel == VK_CANCEL && vk::back == VK_BACK && vk::tab == VK_TAB && vk::return_key == VK_RETURN);
  static_assert(vk::shift == VK_SHIFT && vk::control == VK_CONTROL && vk::menu == VK_MENU && vk::pause == VK_PAUSE);
  static_assert(vk::capital == VK_CAPITAL && vk::escape == VK_ESCAPE && vk::prior == VK_PRIOR && vk::next == VK_NEXT);
  static_assert(vk::end == VK_END && vk::home == VK_HOME && vk::left == VK_LEFT && vk::up == VK_UP);
  static_assert(vk::right == VK_RIGHT && vk::down == VK_DOWN && vk::insert == VK_INSERT && vk::delete_key == VK_DELETE);
  // The table writes F10 as vk::f1 + 9, which holds only while the function key codes are
  // consecutive.
  static_assert(vk::f1 == VK_F1 && vk::f1 + 9 == VK_F10 && vk::f12 == VK_F12 && vk::numlock == VK_NUMLOCK);
  static_assert(vk::scroll == VK_SCROLL && vk::lshift == VK_LSHIFT && vk::rshift == VK_RSHIFT);
  static_assert(vk::lcontrol == VK_LCONTROL && vk::rcontrol == VK_RCONTROL && vk::lmenu == VK_LMENU);
  static_assert(vk::rmenu == VK_RMENU && vk::packet == VK_PACKET);
  // The record's layout is what decode_key reads.
  KEY_EVENT_RECORD record{};
  record.bKeyDown = TRUE;
  record.wRepeatCount = 1;
  record.wVirtualKeyCode = 'A';
  record.wVirtualScanCode = 0x1E;
  record.uChar.UnicodeChar = L'a';
  record.dwControlKeyState = SHIFT_PRESSED;
  // bKeyDown is a BOOL, an int, and braces refuse narrowing it to bool, hence the comparison with
  // 0.
  const key_record ours{record.bKeyDown != 0,
                        record.wRepeatCount,
                        record.wVirtualKeyCode,
                        record.wVirtualScanCode,
                        static_cast<char16_t>(record.uChar.UnicodeChar),
                        record.dwControlKeyState};
  // Shift is set, yet 'a' is expected: without Ctrl the character is taken from the record, not
  // worked out from the modifiers. at(0) throws if no event came, which the test reports as a
  // failure.
  EXPECT_EQ(decoded(ours).at(0).character, 'a');
}
#endif

}  // namespace
