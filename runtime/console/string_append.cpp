// Appending bytes to a variable (used by number formatting).
#include <cstring>
#include <vector>

#include "runtime/console/string_store_internals.h"

void append_bytes(string_desc* target, const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  // The combined text is built outside the stores, because growing the
  // target may compact the heap and move its bytes.
  std::vector<std::uint8_t> combined(static_cast<std::size_t>(target->length) + count);
  if (target->length > 0) std::memcpy(combined.data(), target->data, static_cast<std::size_t>(target->length));
  std::memcpy(combined.data() + target->length, bytes, count);
  string_desc* text = string_from_literal(reinterpret_cast<const char*>(combined.data()), static_cast<std::int32_t>(combined.size()));
  assign_string(target, text);
}
