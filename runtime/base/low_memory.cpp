/*
 * Storage behind the low-memory accessors, zeroed before any code runs.
 */
#include "runtime/base/low_memory.h"

alignas(64) std::uint8_t low_memory[low_memory_size] = {};
