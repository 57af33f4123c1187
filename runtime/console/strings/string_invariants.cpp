// Consistency checks of the string stores, for tests.
#include <string>
#include <unordered_set>

#include "runtime/console/strings/string_store_internals.h"

namespace {

// Checks the string lists, the segment records and the temporaries list against their descriptors
// and returns text for the first mismatch, without changing anything. The entry point collects the
// free stack into a set, tests the store marks, then runs the helpers one after another until one
// reports a fault. The order matters: check_segment_records follows descriptor pointers that
// check_list has already found to be non-null.
std::string check_list(const char* name, const string_list& list, const std::uint8_t* base, std::size_t used,
                       bool in_segment, const std::unordered_set<const string_desc*>& released) {
  // last is the highest valid index, so a full list has a count of last + 1. This comes first
  // because the loop trusts count as its bound.
  if (list.count > list.last + 1) return std::string(name) + ": count beyond the array";
  const std::uint8_t* previous_end = base;
  for (std::uint32_t i = 0; i < list.count; ++i) {
    const string_desc* d = list.entries[i];
    if (d == dead_entry()) continue;
    std::string at = std::string(name) + " entry " + std::to_string(i);
    if (d == nullptr) return at + ": null";
    if (released.count(d)) return at + ": descriptor is on the free stack";
    if (d->list_index != i) return at + ": list_index " + std::to_string(d->list_index);
    if ((d->in_segment != 0) != in_segment) return at + ": wrong store flag";
    if (d->length < 0) return at + ": negative length";
    // Gaps are allowed, overlaps are not: after a string filling offsets 100 to 109, the next may
    // start at 110 or 142, but not at 109.
    if (d->data < previous_end) return at + ": bytes out of address order or overlapping";
    if (d->data + d->length > base + used) return at + ": bytes past the used mark";
    // The range test comes first, so that temps is not read at or beyond temp_next.
    if (d->temp_index != 0 && (d->temp_index >= stores.temp_next || stores.temps[d->temp_index] != d)) {
      return at + ": temporary not registered at its temp_index";
    }
    previous_end = d->data + d->length;
  }
  return {};
}

std::string check_segment_records() {
  for (std::uint32_t i = 0; i < stores.segment_list.count; ++i) {
    const string_desc* d = stores.segment_list.entries[i];
    if (d == dead_entry() || d->segment_record == nullptr) continue;
    const std::uint8_t* r = d->segment_record;
    // Low byte first, as put_u16 writes it: the bytes 44 and 1 give 44 + 256 = 300.
    std::size_t length = r[0] | (r[1] << 8);
    std::size_t offset = r[2] | (r[3] << 8);
    if (length != static_cast<std::size_t>(d->length) || offset != static_cast<std::size_t>(d->data - stores.segment)) {
      return "segment record of entry " + std::to_string(i) + " does not match its string";
    }
    if (r < stores.segment + stores.segment_top) return "segment record below segment_top";
  }
  return {};
}

std::string check_temporaries(const std::unordered_set<const string_desc*>& released) {
  // Index 0 stays unused because a temp_index of 0 means none. A full list has temp_next one past
  // temp_last, since register_temporary grows the array only at the next registration.
  if (stores.temp_next < 1 || stores.temp_next > stores.temp_last + 1) return "temp_next out of range";
  for (std::uint32_t i = 1; i < stores.temp_next; ++i) {
    const string_desc* d = stores.temps[i];
    if (d == dead_entry()) continue;
    std::string at = "temporaries entry " + std::to_string(i);
    if (d == nullptr) return at + ": null";
    if (released.count(d)) return at + ": descriptor is on the free stack";
    if (d->temp_index != i || !d->temporary) return at + ": descriptor does not point back";
  }
  return {};
}

}  // namespace

std::string check_string_store_invariants() {
  // Before start-up there is nothing to compare, and the result is the same empty string as for a
  // pass.
  if (!stores.initialised) return {};
  // The set drops duplicates, so three stacked pointers of which two are equal give a size of 2
  // against a free_count of 3.
  std::unordered_set<const string_desc*> released(stores.free_stack, stores.free_stack + stores.free_count);
  if (released.size() != stores.free_count) return "a descriptor is on the free stack twice";
  if (stores.heap_used > stores.heap_size) return "heap_used beyond the heap";
  if (stores.segment_used < segment_first_string || stores.segment_used > stores.segment_top) {
    return "segment_used outside 256..segment_top";
  }
  for (std::size_t i = segment_store_bytes - segment_reserved_top; i < segment_store_bytes; ++i) {
    if (stores.segment[i] != 0) return "reserved top of the segment store changed";
  }
  std::string fault = check_list("heap list", stores.heap_list, stores.heap, stores.heap_used, false, released);
  if (fault.empty()) {
    fault = check_list("segment list", stores.segment_list, stores.segment, stores.segment_used, true, released);
  }
  if (fault.empty()) fault = check_segment_records();
  if (fault.empty()) fault = check_temporaries(released);
  return fault;
}
