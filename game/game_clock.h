// The clock the countdown runs on: the runtime's seconds since midnight,
// made continuous across midnight.
//
// read_timer wraps from 86399.999 to 0 at midnight. The deadline is set on
// this clock's scale and may lie past 86400, so every reading that is lower
// than the one before it means the day has turned: one day (86400 s) is
// added to this and all later readings. A game played across midnight thus
// counts down without a jump and times out neither early nor late. The clock
// never runs backwards otherwise; a single pause longer than a whole day is
// counted modulo one day.
#pragma once

// Seconds, millisecond accuracy, never decreasing (part of a statement).
double game_clock_seconds();
