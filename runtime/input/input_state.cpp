/*
 * Holds the one definition of each shared input variable; values start empty, zero, false or none.
 */
#include "runtime/input/input_state.h"

std::mutex intake_lock;
key_hit_ring key_hit_queue;
held_key_set held_keys;
std::atomic<std::int32_t> timer_base_clock{0};
std::atomic<std::int32_t> timer_base_day_ms{0};
double rate_mark = 0.0;
std::atomic<held_pause_key> held_pause_key_as{held_pause_key::none};
std::atomic<held_pause_key> held_scroll_lock_as{held_pause_key::none};
std::atomic<bool> scroll_lock_key_down{false};
