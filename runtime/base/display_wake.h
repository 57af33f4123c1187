// Wake-ups for the display thread.
//
// The display thread has work only when something changed: a page the
// program printed on, a frame display_now or resume_auto_display asks for, a
// page-structure change waiting for the display lock, the close button or
// the end of the program. Between those it rests, instead of passing every
// 16 ms, on a counter that each of them bumps:
//
//   const std::uint32_t mark = display_wake_mark();
//   const std::uint32_t changes = page_change_count();
//   ... look at what there is to do, do it ...
//   rest_display_until_page_change(mark, changes, longest_ms);
//
// Page changes are many (every print), so they wake the display thread only
// while it rests waiting for one; while it holds off building (about 30
// frames a second at most) they are only counted, and it looks at the count
// when its rest ends.
#pragma once

#include <cstdint>

std::uint32_t display_wake_mark();
// Rests until wake_display_thread() has been called since `mark` was taken,
// or for at most longest_ms. May return early; the caller looks again.
// Display thread.
void rest_display_until_woken(std::uint32_t mark, int longest_ms);
// The same, and a page change after page_change_count() gave `changes_seen`
// also ends the rest.
void rest_display_until_page_change(std::uint32_t mark, std::uint32_t changes_seen, int longest_ms);
// Any thread: ends the display thread's rest.
void wake_display_thread();

// Console operations that changed a page call this once, after the change.
void note_page_changed();
// How many page changes were noted so far (wrapping).
std::uint32_t page_change_count();
