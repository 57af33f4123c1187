// Compaction and growth of the string heap.
//
// Compaction slides live strings down over dead space in list order; gaps of
// 32 bytes or less stay, so that a string keeps its slack. When the heap
// would still be more than half full after making room, it grows to
// need + twice its size: the bytes move to a new block and every live
// descriptor is pointed at its new place.
#include <cstdlib>
#include <cstring>

#include "runtime/base/allocation_failures.h"
#include "runtime/console/strings/string_store_internals.h"

namespace {

void grow_heap(std::size_t need) {
  std::size_t new_size = need + 2 * stores.heap_size;
  auto* block = static_cast<std::uint8_t*>(allocate_at(allocation_site::string_heap, new_size));
  if (block == nullptr) fatal_memory_error(error_code::heap_growth_memory);
  std::memcpy(block, stores.heap, stores.heap_used);
  for (std::uint32_t i = 0; i < stores.heap_list.count; ++i) {
    string_desc* d = stores.heap_list.entries[i];
    if (d == dead_entry()) continue;
    d->data = block + (d->data - stores.heap);
  }
  std::free(stores.heap);
  stores.heap = block;
  stores.heap_size = new_size;
}

}  // namespace

void compact_heap(std::size_t need) {
  if (stores.heap_list.count > 0) {
    stores.heap_used = 0;
    std::uint8_t* cursor = stores.heap;
    for (std::uint32_t i = 0; i < stores.heap_list.count; ++i) {
      string_desc* d = stores.heap_list.entries[i];
      if (d == dead_entry()) continue;
      if (d->data > cursor + heap_slack_bytes) {
        std::memmove(cursor, d->data, static_cast<std::size_t>(d->length));
        d->data = cursor;
      }
      cursor = d->data + d->length;
      stores.heap_used = static_cast<std::size_t>(cursor - stores.heap);
    }
  }
  if (need + 2 * stores.heap_used + heap_slack_bytes < stores.heap_size) return;
  grow_heap(need);
}
