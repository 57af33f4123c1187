// The runtime's own key numbering, shared by the window layers (which map
// their window system's keys to it) and the key intake above them.
//
// 1-255 are character bytes, scan code x 256 names an extended key, and the
// codes from 100000 up name the keys that have no character: Pause, Break,
// the lock keys, the modifiers, and two markers that only live in held_keys.
#pragma once

#include <cstdint>

using key_code = std::int32_t;

namespace key {

constexpr key_code enter = 13;
constexpr key_code f1 = 0x3B00;  // F2-F10 follow at steps of 0x100
constexpr key_code f10 = 0x4400;
constexpr key_code f11 = 0x8500;
constexpr key_code f12 = 0x8600;
constexpr key_code home = 0x4700;
constexpr key_code up = 0x4800;
constexpr key_code page_up = 0x4900;
constexpr key_code left = 0x4B00;
constexpr key_code right = 0x4D00;
constexpr key_code end = 0x4F00;
constexpr key_code down = 0x5000;
constexpr key_code page_down = 0x5100;
constexpr key_code insert = 0x5200;
constexpr key_code delete_key = 0x5300;

constexpr key_code pause = 100019;
constexpr key_code num_lock = 100300;     // held while Num Lock is on
constexpr key_code caps_lock = 100301;    // held while Caps Lock is on
constexpr key_code scroll_lock = 100302;  // the Scroll Lock key itself
constexpr key_code right_shift = 100303;
constexpr key_code left_shift = 100304;
constexpr key_code right_ctrl = 100305;
constexpr key_code left_ctrl = 100306;
constexpr key_code right_alt = 100307;
constexpr key_code left_alt = 100308;
constexpr key_code system_request = 100317;  // never produced by this window layer
constexpr key_code break_key = 100318;

constexpr key_code scroll_lock_on = 200011;  // marker in held_keys, never queued
constexpr key_code insert_mode_on = 200012;  // marker in held_keys, never queued
constexpr key_code null_character = 200013;  // a character event with byte 0

// The first and last code of the lock and modifier keys.
constexpr key_code first_lock_or_modifier = num_lock;
constexpr key_code last_lock_or_modifier = left_alt;

}  // namespace key
