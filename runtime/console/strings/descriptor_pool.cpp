// The descriptor pool: blocks of 65,536 zero-filled descriptors, and a stack
// of released descriptors that is used first (last released, first reused).
#include <cstdlib>

#include "runtime/base/allocation_failures.h"
#include "runtime/console/strings/string_store_internals.h"

namespace {

// Hands out descriptors from the free stack first and from the current block after that. A
// released descriptor keeps its old contents while it waits on the stack and is set back to its
// defaults only when taken again. Blocks are never moved here, so descriptor addresses stay valid
// while the arrays that point at blocks and released descriptors are reallocated.
void take_new_block() {
  auto* block = static_cast<string_desc*>(
      allocate_zeroed_at(allocation_site::string_descriptors, descriptor_block_size, sizeof(string_desc)));
  auto* blocks = static_cast<string_desc**>(reallocate_at(allocation_site::string_descriptors, stores.blocks,
                                                          (stores.block_count + 1) * sizeof(string_desc*)));
  if (block == nullptr || blocks == nullptr) fatal_memory_error(error_code::descriptor_stack_memory);
  stores.blocks = blocks;
  stores.blocks[stores.block_count++] = block;
  stores.block = block;
  stores.block_used = 0;
}

}  // namespace

string_desc* take_descriptor() {
  if (stores.free_count > 0) {
    string_desc* d = stores.free_stack[--stores.free_count];
    *d = string_desc{};
    return d;
  }
  if (stores.block == nullptr || stores.block_used == descriptor_block_size) take_new_block();
  string_desc* d = &stores.block[stores.block_used++];
  *d = string_desc{};
  return d;
}

void free_descriptor(string_desc* d) {
  if (stores.free_count == stores.free_capacity) {
    // Capacity starts at 65,536 and doubles. Past 2,147,483,648 the doubling wraps to 0 in 32
    // bits, which the next test catches before a too small array is requested.
    std::uint32_t capacity = stores.free_capacity == 0 ? descriptor_block_size : stores.free_capacity * 2;
    if (capacity <= stores.free_capacity) fatal_memory_error(error_code::descriptor_stack_memory);
    auto* stack = static_cast<string_desc**>(
        reallocate_at(allocation_site::string_descriptors, stores.free_stack, capacity * sizeof(string_desc*)));
    if (stack == nullptr) fatal_memory_error(error_code::descriptor_stack_memory);
    stores.free_stack = stack;
    stores.free_capacity = capacity;
  }
  stores.free_stack[stores.free_count++] = d;
}
