// The static arena: storage for the game's variables that outlive a
// statement. A bump allocator over blocks that are never freed, so every
// pointer it hands out stays valid for the whole run.
#include <cstdlib>

#include "runtime/base/errors.h"
#include "runtime/base/static_arena.h"

namespace {

constexpr std::size_t first_block_bytes = 1 << 20;

struct arena_block {
  char* start = nullptr;
  std::size_t size_bytes = 0;
  std::size_t used_bytes = 0;
};

arena_block current_block;

bool take_block(std::size_t size_bytes) {
  void* memory = std::calloc(1, size_bytes);
  if (memory == nullptr) return false;
  current_block = {static_cast<char*>(memory), size_bytes, 0};
  return true;
}

}  // namespace

void init_static_arena() {
  if (current_block.start == nullptr && !take_block(first_block_bytes)) raise_error(error_code::static_arena_memory);
}

void* alloc_static(std::size_t size) {
  const std::size_t rounded = (size + 7) & ~static_cast<std::size_t>(7);
  if (current_block.start == nullptr || current_block.used_bytes + rounded >= current_block.size_bytes) {
    // The old block is kept: the variables in it stay where they are.
    const std::size_t previous = current_block.size_bytes == 0 ? first_block_bytes : current_block.size_bytes;
    if (!take_block(rounded + 2 * previous)) {
      raise_error(error_code::static_arena_memory);
      return nullptr;
    }
  }
  char* result = current_block.start + current_block.used_bytes;
  current_block.used_bytes += rounded;
  return result;
}
