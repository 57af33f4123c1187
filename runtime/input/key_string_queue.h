// The key-string queue: a PC-style keyboard buffer in low_memory.
//
// Head (0x41A) and tail (0x41C) are offsets from 0x400 into sixteen two-byte
// entries at 0x41E-0x43D (character byte, scan byte). Empty when head equals
// tail; full when the advanced tail would equal the head, so 15 entries wait
// at most. Key intake (under intake_lock) writes the entry and then the tail;
// the program thread reads the entry and then the head. Every byte goes
// through low_memory_load/low_memory_store, so the hand-over needs no lock.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t key_queue_base = 0x400;
constexpr std::size_t key_queue_head_offset = 0x41A;
constexpr std::size_t key_queue_tail_offset = 0x41C;
constexpr std::uint8_t key_queue_first_position = 0x1E;
constexpr std::uint8_t key_queue_end_position = 0x3E;  // one past the last entry

struct key_entry {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;
};

// The position after `position`, wrapping 0x3E to 0x1E.
constexpr std::uint8_t advance_key_queue_position(std::uint8_t position) {
  const std::uint8_t next = static_cast<std::uint8_t>(position + 2);
  return next >= key_queue_end_position ? key_queue_first_position : next;
}

// Writer: appends the entry; drops it when the queue is full.
void append_key_entry(key_entry entry);
// Reader: takes the oldest entry; false when none waits.
bool take_key_entry(key_entry* entry);
