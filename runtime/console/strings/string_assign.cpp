// Assignment of one string value to a variable.
//
// The cheapest way that keeps the store's order wins: a temporary source in
// the same store is taken over (no bytes move); a source that fits goes over
// the old bytes; a longer one grows in place when the next live string (or
// the end of the store) leaves room, and otherwise the variable relocates to
// the top of its store, compacting first when the top has no room.
#include <cstring>

#include "runtime/console/strings/string_store_internals.h"

namespace {

store_view view_of(const string_desc* s) {
  if (s->in_segment) {
    return {stores.segment, stores.segment_top, &stores.segment_used, &stores.segment_list,
            error_code::segment_list_memory};
  }
  return {stores.heap, stores.heap_size, &stores.heap_used, &stores.heap_list, error_code::heap_list_memory};
}

bool writable_temporary(const string_desc* s) { return s->temporary && !s->fixed_length && !s->read_only; }

void assign_fixed_length(string_desc* target, const string_desc* source) {
  std::size_t length = static_cast<std::size_t>(target->length);
  std::size_t copied =
      static_cast<std::size_t>(source->length) < length ? static_cast<std::size_t>(source->length) : length;
  if (copied > 0) std::memmove(target->data, source->data, copied);
  std::memset(target->data + copied, ' ', length - copied);
}

void take_over(string_desc* target, string_desc* source) {
  string_list& list = *view_of(target).list;
  if (target->list_index < list.count && list.entries[target->list_index] == target) {
    list.entries[target->list_index] = dead_entry();
  }
  target->list_index = source->list_index;
  list.entries[target->list_index] = target;
  stores.temps[source->temp_index] = dead_entry();
  if (source->temp_index == stores.temp_next - 1) --stores.temp_next;
  target->data = source->data;
  target->length = source->length;
  free_descriptor(source);
}

void copy_in(string_desc* target, const string_desc* source) {
  if (source->length > 0) std::memmove(target->data, source->data, static_cast<std::size_t>(source->length));
  target->length = source->length;
}

void relocate(string_desc* target, const string_desc* source, store_view store) {
  string_list& list = *store.list;
  if (target->list_index < list.count && list.entries[target->list_index] == target) {
    list.entries[target->list_index] = dead_entry();
  }
  std::size_t length = static_cast<std::size_t>(source->length);
  if (*store.used + length > store.limit) {
    if (target->in_segment) {
      compact_segment(length);
    } else {
      compact_heap(length);
    }
    store = view_of(target);  // the heap may have moved and grown
  }
  list_append(list, target, store.list_error);
  target->data = store.base + *store.used;
  *store.used += length;
  copy_in(target, source);
}

// Grows target to the source's length where it stands, or relocates it.
void assign_longer(string_desc* target, const string_desc* source) {
  store_view store = view_of(target);
  string_list& list = *store.list;
  std::size_t new_end = static_cast<std::size_t>(target->data - store.base) + static_cast<std::size_t>(source->length);
  if (target->list_index + 1 == list.count) {
    if (new_end > store.limit) return relocate(target, source, store);
    copy_in(target, source);
    *store.used = new_end;
    return;
  }
  for (std::uint32_t i = target->list_index + 1; i < list.count; ++i) {
    const string_desc* next = list.entries[i];
    if (next == dead_entry() || (next == source && source->temporary)) continue;
    if (next->data >= store.base + new_end) return copy_in(target, source);
    return relocate(target, source, store);
  }
  list.count = target->list_index + 1;
  if (new_end > store.limit) return relocate(target, source, store);
  copy_in(target, source);
  *store.used = new_end;
}

}  // namespace

string_desc* assign_string(string_desc* target, string_desc* source) {
  if (target == source) {
    write_segment_record(target);
    return target;
  }
  if (target->fixed_length) {
    assign_fixed_length(target, source);
  } else if (writable_temporary(source) && source->in_segment == target->in_segment) {
    take_over(target, source);
    write_segment_record(target);
    return target;
  } else if (source->length <= target->length) {
    copy_in(target, source);
  } else {
    assign_longer(target, source);
  }
  if (source->temporary) release_string(source);
  write_segment_record(target);
  return target;
}
