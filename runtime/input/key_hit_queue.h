// The key-hit ring: one writer at a time (key intake, under intake_lock) and
// one reader (the program thread).
#pragma once

#include <cstdint>

// Appends a value; when the ring is full the oldest value is dropped, so at
// most 8191 values wait.
void store_key_hit(std::int32_t value);
// Takes the oldest value, or returns 0 when none waits.
std::int32_t take_key_hit();
// Drops every waiting value (read position = write position).
void clear_key_hit_queue();
// How many values wait.
std::uint32_t waiting_key_hits();
