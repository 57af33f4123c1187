// Wake-ups for the program thread's waits.
//
// The program thread waits for keys (press-any-key loops, the closing
// prompt) and for the display thread's hand-over (display_now, page-structure
// changes), and whatever it waits for it must also notice a stop request, a
// pause or the close button. Instead of polling every millisecond it rests on
// one counter that each of those events bumps, so a rest can be long and
// still end the moment something happens:
//
//   const std::uint32_t mark = wake_mark();
//   if (!what_we_wait_for()) rest_until_woken(mark, longest_ms);
//
// Taking the mark before the check means an event between the check and the
// rest ends the rest at once instead of being missed.
#pragma once

#include <cstdint>

std::uint32_t wake_mark();
// Rests until wake_program_thread() has been called since `mark` was taken,
// or for at most longest_ms. May return early; callers check again.
void rest_until_woken(std::uint32_t mark, int longest_ms);
// Any thread: ends the program thread's current rest. Called after key
// intake, the display thread's hand-over, a stop or exit request.
void wake_program_thread();
