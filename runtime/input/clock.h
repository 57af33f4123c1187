// The time-of-day clock and loop pacing.
//
// The clock is anchored once at start-up: start_clock reads the calendar in
// milliseconds and records clock_ms and the time of day of that moment.
// From then on the time of day is carried forward by clock_ms alone (it does
// not follow later changes of the system time and wraps at midnight).
#pragma once

#include <cstdint>

// Start-up: anchors the clock at once (no wait).
void start_clock();
// Milliseconds since the process started (the platform's monotonic clock).
std::int64_t clock_ms();
// Milliseconds since midnight (wraps at 86,400,000).
std::uint32_t time_of_day_ms();
// Seconds since midnight rounded to the accuracy (1/18.2 s when not given).
double read_timer(double accuracy, std::int32_t given);
// Holds a loop to at most passes_per_second passes.
void limit_rate(double passes_per_second);
// Display thread: writes the tick count into low_memory.
void update_tick_count();
