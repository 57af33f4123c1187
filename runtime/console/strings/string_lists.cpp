// The string lists of the two stores and the temporaries list.
//
// A string list holds descriptor pointers in the address order of their
// bytes. Releasing a string leaves a dead entry; growth first squeezes the
// dead entries out and doubles the array only when that did not free enough.
// The temporaries list is never squeezed, because its indexes are the marks
// that routines keep.
#include <cstdlib>

#include "runtime/base/allocation_failures.h"
#include "runtime/console/strings/string_store_internals.h"

void grow_list(string_list& list, error_code when_full) {
  std::uint32_t live = 0;
  for (std::uint32_t i = 0; i < list.count; ++i) {
    string_desc* d = list.entries[i];
    if (d == dead_entry()) continue;
    d->list_index = live;
    list.entries[live++] = d;
  }
  list.count = live;
  if (live < list.last / 2) return;
  std::uint32_t last = list.last == 0 ? 1 : list.last * 2;
  if (last <= list.last) fatal_memory_error(when_full);
  auto* entries = static_cast<string_desc**>(
      reallocate_at(allocation_site::string_lists, list.entries, (std::size_t{last} + 1) * sizeof(string_desc*)));
  if (entries == nullptr) fatal_memory_error(when_full);
  list.entries = entries;
  list.last = last;
}

void list_append(string_list& list, string_desc* d, error_code when_full) {
  if (list.count > list.last) grow_list(list, when_full);
  list.entries[list.count] = d;
  d->list_index = list.count;
  ++list.count;
}

void register_temporary(string_desc* d) {
  if (stores.temp_next > stores.temp_last) {
    std::uint32_t last = stores.temp_last == 0 ? 1 : stores.temp_last * 2;
    if (last <= stores.temp_last) fatal_memory_error(error_code::temporaries_list_memory);
    auto* temps = static_cast<string_desc**>(
        reallocate_at(allocation_site::string_lists, stores.temps, (std::size_t{last} + 1) * sizeof(string_desc*)));
    if (temps == nullptr) fatal_memory_error(error_code::temporaries_list_memory);
    stores.temps = temps;
    stores.temp_last = last;
  }
  stores.temps[stores.temp_next] = d;
  d->temp_index = stores.temp_next;
  d->temporary = 1;
  ++stores.temp_next;
}
