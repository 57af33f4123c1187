// The subroutine return stack of the game's statements (four-byte entries),
// made at start-up with room for 16,384 entries.
#pragma once

#include <cstdint>

extern std::int32_t* return_stack;
extern std::int32_t return_stack_capacity;
// Doubles the return stack; error 256 when it cannot.
void grow_return_stack();
