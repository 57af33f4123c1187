// The shared state of the keyboard-and-time subsystem, in one place.
//
// Writers and readers:
//   key_hit_queue   written by key intake (window and display threads, under
//                   intake_lock), read by next_key_hit on the program thread.
//                   Positions and slots are atomics; see key_hit_queue.cpp for
//                   how overflow stays safe against a concurrent read.
//   held_keys       read and written only under intake_lock.
//   key-string queue lives in low_memory (0x41A-0x43D); see
//                   key_string_queue.h.
//   timer base      written once by start_clock before the other threads
//                   start; read by the program and display threads.
//   rate_mark       the program thread's alone (limit_rate).
//   held_pause_key_as, held_scroll_lock_as, scroll_lock_key_down
//                   what the press of the Pause key and of Scroll Lock was
//                   taken as, until their release, and whether Scroll Lock
//                   is down; written by whichever thread takes key events
//                   (the window thread), reset by reset_key_intake and a
//                   loss of focus.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "runtime/input/key_intake.h"

// Serialises every change to the key stores: the window thread's callbacks
// and the display thread's lock-key poll may both take keys in.
extern std::mutex intake_lock;

// A ring of key-hit values: presses as key codes, releases as their negatives.
constexpr std::uint32_t key_hit_slots = 8192;
struct key_hit_ring {
  std::array<std::atomic<std::int32_t>, key_hit_slots> slots{};
  std::atomic<std::uint32_t> read_position{0};
  std::atomic<std::uint32_t> write_position{0};
};
extern key_hit_ring key_hit_queue;

// The keys down at this moment, plus the lock-state markers; no duplicates,
// no order. Guarded by intake_lock. Plain storage that is never freed: the
// window thread may still take keys while the process runs its exit handlers.
struct held_key_set {
  key_code* codes = nullptr;
  std::uint32_t count = 0;
  std::uint32_t capacity = 0;
};
extern held_key_set held_keys;

// clock_ms at the moment start-up read the calendar, and the time of day of
// that moment in milliseconds.
extern std::atomic<std::int32_t> timer_base_clock;
extern std::atomic<std::int32_t> timer_base_day_ms;

// What a held Pause or Scroll Lock key was taken as when it went down.
enum class held_pause_key : std::uint8_t { none, pause, break_key };
extern std::atomic<held_pause_key> held_pause_key_as;
extern std::atomic<held_pause_key> held_scroll_lock_as;
extern std::atomic<bool> scroll_lock_key_down;

// limit_rate's schedule in milliseconds of clock_ms; 0 means not yet set.
// Program thread only.
extern double rate_mark;
