/*
 * Passes key entries through a ring in low memory: appending moves only the tail and taking moves
 * only the head, while a reset sets both back to the first entry.
 */
#include "runtime/input/key_string_queue.h"

#include "runtime/base/low_memory.h"
#include "runtime/input/key_intake.h"

void append_key_entry(key_entry entry) {
  const std::uint8_t tail = low_memory_load(key_queue_tail_offset);
  const std::uint8_t advanced = advance_key_queue_position(tail);
  if (advanced == low_memory_load(key_queue_head_offset)) return;  // full: the new key is lost
  low_memory_store(key_queue_base + tail, entry.character);
  low_memory_store(key_queue_base + tail + 1, entry.scan);
  // Moved last, since the reader may take the entry as soon as the tail passes it.
  low_memory_store(key_queue_tail_offset, advanced);
}

bool take_key_entry(key_entry* entry) {
  const std::uint8_t head = low_memory_load(key_queue_head_offset);
  if (head == low_memory_load(key_queue_tail_offset)) return false;
  entry->character = low_memory_load(key_queue_base + head);
  entry->scan = low_memory_load(key_queue_base + head + 1);
  // Moving the head frees the slot for the writer, so both bytes are copied first.
  low_memory_store(key_queue_head_offset, advance_key_queue_position(head));
  return true;
}

void reset_key_string_queue() {
  low_memory_store(key_queue_head_offset, key_queue_first_position);
  low_memory_store(key_queue_head_offset + 1, 0);
  low_memory_store(key_queue_tail_offset, key_queue_first_position);
  low_memory_store(key_queue_tail_offset + 1, 0);
}
