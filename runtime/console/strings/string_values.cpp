// Creating, registering, releasing and comparing string values.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/console/strings/string_store_internals.h"

namespace {

// Allocates the four growing stores at their starting sizes; each has its own error code, so a
// failure names the store. Lists hold highest indexes, not sizes: 65536 entries give a last of
// 65535.
void init_heap_and_temporaries() {
  stores.heap = static_cast<std::uint8_t*>(std::malloc(initial_heap_bytes));
  stores.heap_list.entries = static_cast<string_desc**>(std::malloc(initial_list_entries * sizeof(string_desc*)));
  stores.temps = static_cast<string_desc**>(std::malloc(initial_list_entries * sizeof(string_desc*)));
  stores.free_stack = static_cast<string_desc**>(std::malloc(descriptor_block_size * sizeof(string_desc*)));
  if (stores.heap == nullptr) fatal_memory_error(error_code::heap_growth_memory);
  if (stores.heap_list.entries == nullptr) fatal_memory_error(error_code::heap_list_memory);
  if (stores.temps == nullptr) fatal_memory_error(error_code::temporaries_list_memory);
  if (stores.free_stack == nullptr) fatal_memory_error(error_code::descriptor_stack_memory);
  stores.heap_size = initial_heap_bytes;
  stores.heap_used = 0;
  stores.heap_list.last = initial_list_entries - 1;
  stores.heap_list.count = 0;
  stores.free_capacity = descriptor_block_size;
  stores.free_count = 0;
  stores.temp_last = initial_list_entries - 1;
  stores.temp_next = 1;
  stores.temps[0] = nullptr;  // never used: the list starts at 1
}

// Drops dead entries from the end of the heap list and lets heap_used fall
// back to the end of the last live string plus its slack.
void settle_heap_top() {
  // Dead entries below a live one stay, and their bytes are not regained here.
  string_list& list = stores.heap_list;
  while (list.count > 0 && list.entries[list.count - 1] == dead_entry()) --list.count;
  if (list.count == 0) {
    stores.heap_used = 0;
    return;
  }
  const string_desc* last = list.entries[list.count - 1];
  // A last string at offset 100 with length 20 ends at 100 + 20 + 32 = 152, where the next string
  // will start.
  std::size_t end =
      static_cast<std::size_t>(last->data - stores.heap) + static_cast<std::size_t>(last->length) + heap_slack_bytes;
  stores.heap_used = end < stores.heap_size ? end : stores.heap_size;
}

void mark_list_entry_dead(string_list& list, const string_desc* s) {
  // The slot must still hold this descriptor, so an outdated index cannot kill another string's
  // entry.
  if (s->list_index < list.count && list.entries[s->list_index] == s) list.entries[s->list_index] = dead_entry();
}

}  // namespace

void init_string_stores() {
  if (stores.initialised) return;
  init_heap_and_temporaries();
  init_segment_store();
  stores.initialised = true;
}

// Every descriptor and heap or segment pointer handed out earlier is invalid afterwards. Assigning
// a fresh record clears initialised, without which the init call would return at once.
void reset_string_stores() {
  for (std::uint32_t i = 0; i < stores.block_count; ++i) std::free(stores.blocks[i]);
  std::free(stores.blocks);
  std::free(stores.free_stack);
  std::free(stores.heap);
  std::free(stores.heap_list.entries);
  std::free(stores.segment);
  std::free(stores.segment_list.entries);
  std::free(stores.temps);
  stores = string_stores{};
  init_string_stores();
}

string_desc* new_string(std::uint32_t length, std::uint8_t temporary) {
  init_string_stores();
  // A length the descriptor cannot hold cannot be stored either.
  if (length > static_cast<std::uint32_t>(INT32_MAX)) fatal_memory_error(error_code::heap_growth_memory);
  // Widened before the addition, so the sum cannot wrap; a length of 5 takes 37 bytes.
  std::size_t need = std::size_t{length} + heap_slack_bytes;
  if (stores.heap_used + need > stores.heap_size) compact_heap(need);
  string_desc* d = take_descriptor();
  d->length = static_cast<std::int32_t>(length);
  // Placed at the heap's top, so appending to the list keeps it in address order. The bytes are
  // not filled in here.
  d->data = stores.heap + stores.heap_used;
  stores.heap_used += need;
  list_append(stores.heap_list, d, error_code::heap_list_memory);
  if (temporary != 0) register_temporary(d);
  return d;
}

// Copies nothing: the descriptor points at the caller's text, which must outlive it. The read_only
// mark keeps release_string away from the heap and segment lists.
string_desc* string_from_literal(const char* text, std::int32_t length) {
  init_string_stores();
  string_desc* d = take_descriptor();
  d->data = reinterpret_cast<std::uint8_t*>(const_cast<char*>(text));
  d->length = length < 0 ? 0 : length;
  d->read_only = 1;
  register_temporary(d);
  return d;
}

string_desc* string_from_text(const char* text) {
  return string_from_literal(text, text == nullptr ? 0 : static_cast<std::int32_t>(std::strlen(text)));
}

string_desc* make_temporary(string_desc* s) {
  // A temp_index of 0 means not listed, because slot 0 is never used.
  if (s->temp_index == 0) register_temporary(s);
  s->temporary = 1;
  return s;
}

void release_string(string_desc* s) {
  s->field_binding = nullptr;  // no file bindings exist in this system
  if (s->temp_index != 0) {
    // Slots are not shifted, so other strings' temp_index values stay right; only dead slots at
    // the end are given back.
    stores.temps[s->temp_index] = dead_entry();
    while (stores.temp_next > 1 && stores.temps[stores.temp_next - 1] == dead_entry()) --stores.temp_next;
  }
  if (s->fixed_length == 0 && s->read_only == 0) {
    if (s->in_segment) {
      string_list& list = stores.segment_list;
      mark_list_entry_dead(list, s);
      if (list.count > 0 && s->list_index == list.count - 1) --list.count;
    } else {
      mark_list_entry_dead(stores.heap_list, s);
      settle_heap_top();
    }
  }
  // Last, because the steps above still read the descriptor's indexes and flags.
  free_descriptor(s);
}

// Releases temporaries from the newest down to mark and passes value through, so a caller can
// compute a result from them first. With temp_next 5 and mark 3, slots 4 and 3 go.
std::uint64_t release_temporaries(std::uint32_t mark, std::uint64_t value) {
  if (mark < 1) mark = 1;  // index 0 is never a temporary
  while (stores.temp_next > mark) {
    --stores.temp_next;
    string_desc* d = stores.temps[stores.temp_next];
    // release_string may lower temp_next further, even below mark when the slots under it are
    // dead, so the loop tests it afresh.
    if (d != dead_entry()) release_string(d);
  }
  return value;
}

// Take the mark before making temporaries, then give it to release_temporaries.
std::uint32_t temporaries_mark() { return stores.temp_next; }

string_desc* shared_empty_string() {
  init_string_stores();
  return stores.empty;
}

string_desc* shared_space_string() {
  init_string_stores();
  return stores.space;
}

// True is -1, all bits set, and false is 0. Bytes are compared exactly, zero bytes included.
std::int32_t strings_equal(const string_desc* a, const string_desc* b) {
  if (a->length != b->length) return 0;
  // Empty strings match without touching data, which may be null after string_from_text(nullptr).
  if (a->length == 0) return -1;
  return std::memcmp(a->data, b->data, static_cast<std::size_t>(a->length)) == 0 ? -1 : 0;
}

std::int32_t strings_differ(const string_desc* a, const string_desc* b) { return strings_equal(a, b) == 0 ? -1 : 0; }
