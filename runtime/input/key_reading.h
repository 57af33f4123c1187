// Reading keys without waiting, on the program thread.
#pragma once

#include <cstdint>

struct string_desc;

// The oldest key of the key-string queue as a temporary of 0, 1 or 2 bytes.
string_desc* read_key_string();
// The oldest key-hit value, or 0 when none waits.
std::int32_t next_key_hit();
