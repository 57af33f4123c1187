// The key-hit ring of 8192 slots, at most 8191 values waiting.
//
// The writer stores at the write position and then publishes the advanced
// write position. When the advanced write position would meet the read
// position the ring is full and the oldest value must go: the writer moves
// the read position on by one with a compare-exchange. The reader claims a
// value the same way: it reads the slot at the read position and then
// compare-exchanges the read position from that index to the next. If the
// writer dropped that very value in between, the reader's exchange fails and
// it tries again with the new read position, so a value the writer dropped
// (and whose slot it may be overwriting) is never returned. Slots are atomics,
// so a read racing with such an overwrite is well defined; its result is
// discarded by the failed exchange.
//
// A single-threaded reader thus sees exactly the stored values minus the
// oldest ones that overflowed.
#include "runtime/input/key_hit_queue.h"

#include "runtime/input/input_state.h"

namespace {

std::uint32_t next_slot(std::uint32_t position) { return (position + 1) % key_hit_slots; }

}  // namespace

void store_key_hit(std::int32_t value) {
  const std::uint32_t write = key_hit_queue.write_position.load(std::memory_order_relaxed);
  key_hit_queue.slots[write].store(value, std::memory_order_relaxed);
  const std::uint32_t advanced = next_slot(write);
  std::uint32_t read = key_hit_queue.read_position.load(std::memory_order_acquire);
  if (advanced == read) {
    // Full: drop the oldest. A failed exchange means the reader has just
    // taken it, which makes room just the same.
    key_hit_queue.read_position.compare_exchange_strong(read, next_slot(read), std::memory_order_acq_rel);
  }
  key_hit_queue.write_position.store(advanced, std::memory_order_release);
}

std::int32_t take_key_hit() {
  std::uint32_t read = key_hit_queue.read_position.load(std::memory_order_acquire);
  for (;;) {
    if (read == key_hit_queue.write_position.load(std::memory_order_acquire)) {
      // Empty, unless an overflow moved the read position since we loaded it.
      const std::uint32_t again = key_hit_queue.read_position.load(std::memory_order_acquire);
      if (again == read) return 0;
      read = again;
      continue;
    }
    const std::int32_t value = key_hit_queue.slots[read].load(std::memory_order_relaxed);
    if (key_hit_queue.read_position.compare_exchange_weak(read, next_slot(read), std::memory_order_acq_rel)) {
      return value;
    }
    // The writer dropped this value meanwhile; `read` now holds the new position.
  }
}

void clear_key_hit_queue() {
  key_hit_queue.read_position.store(key_hit_queue.write_position.load(std::memory_order_acquire),
                                    std::memory_order_release);
}

std::uint32_t waiting_key_hits() {
  const std::uint32_t read = key_hit_queue.read_position.load(std::memory_order_acquire);
  const std::uint32_t write = key_hit_queue.write_position.load(std::memory_order_acquire);
  return (write + key_hit_slots - read) % key_hit_slots;
}
