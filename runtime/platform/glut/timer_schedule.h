// When the window library's timers fall due, so that an event loop can sleep
// until the next one instead of waking every millisecond. Window thread only.
#pragma once

#include <cstdint>

namespace glut {

// Notes a timer set now (clock_ms) to run after delay_ms.
void note_timer(int delay_ms);
// How long the event loop may wait for the window system: until a
// millisecond after the next timer's time (at least 1 ms). Without a timer
// the loop waits for the window system or a wake-up (window_wake_to_draw);
// the limit of a second only bounds a missed one.
// freeglut counts its timers on a millisecond clock of its own, which may
// be up to a millisecond behind clock_ms; a timer whose time is a
// millisecond past has run in the pass that just ended.
int event_wait_ms();
// Whether a timer set may not have run yet, so that the loop's pass over
// the window library's timers is still needed.
bool timers_pending();

}  // namespace glut
