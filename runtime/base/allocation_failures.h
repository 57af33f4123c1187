// Memory for the runtime's growing tables, with a way for tests to make the
// next allocation at one place fail.
//
// Each table that grows while the game runs takes its memory through the
// functions below, naming its site. They behave as malloc, calloc and
// realloc, except that after fail_next_allocation(site) the next call for
// that site gives null without allocating, exactly as when the system has
// no memory left. The caller's handling of null is thus the handling of
// real exhaustion and of the injected failure alike. When nothing is armed
// the cost is one relaxed atomic load per allocation.
#pragma once

#include <cstddef>

enum class allocation_site {
  string_heap,         // the string heap's byte block
  string_lists,        // the heap and segment string lists, the temporaries list
  string_descriptors,  // descriptor blocks and the stack of free descriptors
  page_table,          // page slots, the free-slot stack, the page-number table, page cells
  frame_buffer,        // the pixels of a display frame
  hardware_images,     // the blocks and index of the hardware-image table (keep last:
                       // allocation_failures.cpp keeps one flag per site up to it)
};

// Tests: the next allocation at `site` fails (once).
void fail_next_allocation(allocation_site site);
// Tests: disarms every site.
void clear_allocation_failures();
// True (once) when a failure was armed for `site`. For allocations that do
// not go through the functions below (C++ containers).
bool allocation_fails(allocation_site site);

void* allocate_at(allocation_site site, std::size_t bytes);
void* allocate_zeroed_at(allocation_site site, std::size_t count, std::size_t size);
// On failure the old block is left as it was, as realloc does.
void* reallocate_at(allocation_site site, void* block, std::size_t bytes);
