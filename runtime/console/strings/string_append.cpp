// Appending bytes to a variable (used by number formatting).
#include <cstdlib>
#include <cstring>

#include "runtime/base/allocation_failures.h"
#include "runtime/console/strings/string_store_internals.h"

void append_bytes(string_desc* target, const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  // The combined text is built outside the stores, because growing the
  // target may compact the heap and move its bytes (and the appended bytes
  // may lie in the heap too).
  const std::size_t total = static_cast<std::size_t>(target->length) + count;
  auto* combined = static_cast<std::uint8_t*>(allocate_at(allocation_site::string_heap, total));
  if (combined == nullptr) fatal_memory_error(error_code::out_of_memory);
  if (target->length > 0) std::memcpy(combined, target->data, static_cast<std::size_t>(target->length));
  std::memcpy(combined + target->length, bytes, count);
  string_desc* text = string_from_literal(reinterpret_cast<const char*>(combined), static_cast<std::int32_t>(total));
  assign_string(target, text);
  std::free(combined);
}
