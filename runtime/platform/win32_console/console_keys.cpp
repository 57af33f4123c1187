#include "runtime/platform/win32_console/console_keys.h"

#include <algorithm>

namespace win32_console {
namespace {

constexpr platform::native_key<std::uint16_t> named_virtual_keys[] = {
    {virtual_key::return_key, key::enter},
    {virtual_key::tab, key::tab},
    {virtual_key::back, key::backspace},
    {virtual_key::escape, key::escape},
    {virtual_key::f1, key::f1},
    {virtual_key::f1 + 1, key::f1 + 0x100},
    {virtual_key::f1 + 2, key::f1 + 0x200},
    {virtual_key::f1 + 3, key::f1 + 0x300},
    {virtual_key::f1 + 4, key::f1 + 0x400},
    {virtual_key::f1 + 5, key::f1 + 0x500},
    {virtual_key::f1 + 6, key::f1 + 0x600},
    {virtual_key::f1 + 7, key::f1 + 0x700},
    {virtual_key::f1 + 8, key::f1 + 0x800},
    {virtual_key::f1 + 9, key::f10},
    {virtual_key::f1 + 10, key::f11},
    {virtual_key::f12, key::f12},
    {virtual_key::left, key::left},
    {virtual_key::up, key::up},
    {virtual_key::right, key::right},
    {virtual_key::down, key::down},
    {virtual_key::prior, key::page_up},
    {virtual_key::next, key::page_down},
    {virtual_key::home, key::home},
    {virtual_key::end, key::end},
    {virtual_key::insert, key::insert},
    {virtual_key::delete_key, key::delete_key},
    {virtual_key::lshift, key::left_shift},
    {virtual_key::rshift, key::right_shift},
    {virtual_key::lcontrol, key::left_ctrl},
    {virtual_key::rcontrol, key::right_ctrl},
    {virtual_key::lmenu, key::left_alt},
    {virtual_key::rmenu, key::right_alt},
    {virtual_key::capital, key::caps_lock},
    {virtual_key::numlock, key::num_lock},
    {virtual_key::scroll, key::scroll_lock},
    {virtual_key::pause, key::pause},
    {virtual_key::cancel, key::break_key},
};

// The console names Shift, Ctrl and Alt without their side: the right
// Shift by its scan code, the right Ctrl and Alt by the enhanced-key flag.
key_code named_key(const key_record& record) {
  const bool enhanced = (record.control_keys & control_key::enhanced) != 0;
  switch (record.virtual_key) {
    case virtual_key::shift:
      return record.scan_code == right_shift_scan_code ? key::right_shift : key::left_shift;
    case virtual_key::control:
      return enhanced ? key::right_ctrl : key::left_ctrl;
    case virtual_key::menu:
      return enhanced ? key::right_alt : key::left_alt;
    default:
      return platform::key_of(named_virtual_keys, record.virtual_key);
  }
}

// The character with Ctrl not applied. The console applies Ctrl (Ctrl+A
// gives 1, Ctrl+2 gives 0): a letter or digit key then gives back its own
// character, with Shift and Caps Lock applied as the record says; any
// other key whose character Ctrl turned into a control code gives none
// (which character the layout puts there needs the layout, ToUnicode).
int character_of(const key_record& record, bool ctrl, code_page_byte to_byte) {
  const std::uint16_t vk = record.virtual_key;
  if (!ctrl || record.unicode >= 32) return record.unicode == 0 ? platform::no_character : to_byte(record.unicode);
  const bool shift = (record.control_keys & control_key::shift) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    const bool capital = shift != ((record.control_keys & control_key::caps_lock_on) != 0);
    return capital ? vk : vk - 'A' + 'a';
  }
  if (vk >= '0' && vk <= '9' && !shift) return vk;
  return platform::no_character;
}

}  // namespace

int latin1_byte(char16_t character) {
  return character != 0 && character < 256 ? static_cast<int>(character) : platform::no_character;
}

void decode_key(const key_record& record, std::vector<platform::key_event>* events, code_page_byte to_byte) {
  const std::uint32_t state = record.control_keys;
  const bool ctrl = (state & (control_key::left_ctrl | control_key::right_ctrl)) != 0;
  const bool alt = (state & (control_key::left_alt | control_key::right_alt)) != 0;
  platform::key_event event;
  event.down = record.key_down;
  event.key = named_key(record);
  event.modifiers = ((state & control_key::shift) != 0 ? platform::modifier_shift : 0) |
                    (ctrl ? platform::modifier_ctrl : 0) | (alt ? platform::modifier_alt : 0);
  if (event.key == 0) {
    event.character = character_of(record, ctrl, to_byte);
    // Windows types a layout's AltGr characters with Ctrl+Alt: a printable
    // character that came with both is the AltGr one, without them.
    if (ctrl && alt && record.unicode >= 32) event.modifiers &= ~(platform::modifier_ctrl | platform::modifier_alt);
    // A key that gives no character and has no name (the Windows keys,
    // keypad 5 with Num Lock off) is reported as such, key 0.
  }
  const int count = record.key_down ? std::max<int>(record.repeat_count, 1) : 1;
  for (int i = 0; i < count; ++i) events->push_back(event);
}

}  // namespace win32_console
