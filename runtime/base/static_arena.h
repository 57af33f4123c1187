// The static arena: storage for variables that outlive a statement.
#pragma once

#include <cstddef>

// Takes the first block; error 504 when it cannot.
void init_static_arena();
// Zero-filled storage that stays valid for the whole run; error 504 when full.
void* alloc_static(std::size_t size);
