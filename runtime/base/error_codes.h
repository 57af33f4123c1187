// The run-time error codes that the runtime raises itself. The numbers are
// what the error dialogs show, so they never change; error_table.cpp holds
// the message of each code.
#pragma once

#include <cstdint>

enum class error_code : std::int32_t {
  illegal_function_call = 5,
  subscript_out_of_range = 9,
  division_by_zero = 11,
  type_mismatch = 13,
  out_of_stack_space = 256,
  out_of_memory = 257,
  // Out of memory in one of the runtime's own tables; the "Critical Error"
  // box numbers them from 2 (code - 500).
  page_table_memory = 502,
  free_page_slots_memory = 503,
  static_arena_memory = 504,
  descriptor_stack_memory = 508,
  segment_list_memory = 509,
  heap_list_memory = 510,
  temporaries_list_memory = 511,
  heap_growth_memory = 512,
  segment_full = 513,
  segment_records_memory = 514,
};

constexpr std::int32_t code_of(error_code code) { return static_cast<std::int32_t>(code); }

// Codes 300-313 (memory-region faults) are critical: their dialog has only OK
// and the process ends after it.
constexpr std::int32_t first_critical_code = 300;
constexpr std::int32_t last_critical_code = 313;
// Codes 502-518 are the out-of-memory codes of the runtime's own tables.
constexpr std::int32_t first_table_memory_code = 502;
constexpr std::int32_t last_table_memory_code = 518;
