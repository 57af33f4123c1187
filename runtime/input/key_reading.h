// Reading keys without waiting, on the program thread.
#pragma once

#include <cstdint>

struct string_desc;

// The oldest key of the key-string queue as a temporary of 0, 1 or 2 bytes.
string_desc* read_key_string();
// The oldest key-hit value, or 0 when none waits.
std::int32_t next_key_hit();

// How many calls of read_key_string so far have found the queue empty
// (wrapping). Each is counted as it begins to rest, so a key arriving then is
// still returned by that call. Any thread may read it: whoever presses keys
// from outside can tell from it that the program has gone round a loop that
// reads keys, past the first empty read that ends dropping early keys.
std::uint32_t empty_key_reads();

// Forgets the program thread's recent reads (tests): the next empty read is
// the first of a run.
void reset_key_reading();
