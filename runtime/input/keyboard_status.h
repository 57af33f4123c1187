// The keyboard status bytes in low_memory (0x417, 0x418, 0x496), computed
// from held_keys. Caller holds intake_lock.
#pragma once

#include <cstddef>

constexpr std::size_t keyboard_status_offset = 0x417;
constexpr std::size_t keyboard_status_2_offset = 0x418;
constexpr std::size_t keyboard_status_3_offset = 0x496;

void refresh_keyboard_status_locked();
