/*
 * Grows the return stack with realloc, which may move it, so pointers into it go stale.
 */
#include "runtime/base/return_stack.h"

#include <cstdlib>

#include "runtime/base/errors.h"

std::int32_t* return_stack = nullptr;
std::int32_t return_stack_capacity = 0;

void grow_return_stack() {
  // 1,073,741,823 is the largest capacity that doubles without overflowing int32.
  if (return_stack_capacity < 0 || return_stack_capacity > INT32_MAX / 2) {
    raise_error(error_code::out_of_stack_space);
    return;
  }
  // From empty: 16,384 entries (65,536 bytes), then 32,768.
  const std::int32_t new_capacity = return_stack_capacity == 0 ? 16384 : return_stack_capacity * 2;
  void* grown = std::realloc(return_stack, static_cast<std::size_t>(new_capacity) * 4);
  if (grown == nullptr) {
    raise_error(error_code::out_of_stack_space);
    return;
  }
  return_stack = static_cast<std::int32_t*>(grown);
  return_stack_capacity = new_capacity;
}
