// The emulated PC low memory: a zero-filled byte array standing for the
// real-mode address space. Holds the keyboard buffer (0x41A-0x43D), the
// keyboard status bytes (0x417, 0x418, 0x496), the tick count (0x46C-0x46E)
// and the 64 KiB video area with text pages 0-7.
//
// Bytes that one thread writes while another reads (the key queue, the tick
// count, the text cells) go through the atomic accessors below, so that the
// hand-over is well defined without a lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/base/shared_access.h"

// 1,114,099 = 0x10FFF3 bytes: every address a real-mode segment:offset pair
// can form, from 0000:0000 up to FFFF:FFFF = 0x10FFEF (the first megabyte and
// the 64 KiB just above it), and three bytes more, so that a four-byte access
// at the highest of those addresses still lies inside the array.
constexpr std::size_t low_memory_size = 1114099;
static_assert(low_memory_size == 0xFFFF * 16 + 0xFFFF + 4);
// Offset of the video memory area that holds text pages 0-7.
constexpr std::size_t video_memory_offset = 0xB8000;
constexpr std::size_t video_memory_size = 65536;

alignas(64) extern std::uint8_t low_memory[low_memory_size];

inline std::uint8_t low_memory_load(std::size_t offset) { return load_acquire(low_memory[offset]); }
inline void low_memory_store(std::size_t offset, std::uint8_t value) { store_release(low_memory[offset], value); }
