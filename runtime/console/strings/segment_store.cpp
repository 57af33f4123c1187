// The segment store: a fixed 64 KiB block addressed by 16-bit offsets.
//
// String bytes grow upward from offset 256; 4-byte records (length, offset,
// both unsigned 16-bit little-endian) grow downward from segment_top, whose
// top 8 bytes stay zero and reserved. Only the runtime's two constants, ""
// and " ", live here. The store never grows; compaction closes every gap.
#include <cstdlib>
#include <cstring>

#include "runtime/console/strings/string_store_internals.h"

namespace {

// Places strings in the block, packs them when the space between bytes and records runs short, and
// sets the store up. The free space lies between two shared marks: segment_used, the first free
// byte, and segment_top, the lowest record. Each record mirrors its descriptor, so code that
// changes the length or data of a segment string has to call write_segment_record afterwards.
void put_u16(std::uint8_t* at, std::size_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

void write_segment_record(string_desc* s) {
  if (s->segment_record == nullptr) return;
  put_u16(s->segment_record, static_cast<std::size_t>(s->length));
  put_u16(s->segment_record + 2, s->in_segment ? static_cast<std::size_t>(s->data - stores.segment) : 0);
}

// Walks the list in address order, so the cursor never overtakes a string still to be moved. With
// live strings of 10 bytes at 256 and 5 bytes at 300, the second moves to 266 and segment_used
// becomes 271.
void compact_segment(std::size_t need) {
  std::uint8_t* cursor = stores.segment + segment_first_string;
  for (std::uint32_t i = 0; i < stores.segment_list.count; ++i) {
    string_desc* d = stores.segment_list.entries[i];
    if (d == dead_entry()) continue;
    if (d->data != cursor) {
      std::memmove(cursor, d->data, static_cast<std::size_t>(d->length));
      d->data = cursor;
      write_segment_record(d);
    }
    cursor += d->length;
  }
  stores.segment_used = static_cast<std::size_t>(cursor - stores.segment);
  if (stores.segment_used + need > stores.segment_top) fatal_memory_error(error_code::segment_full);
}

string_desc* new_segment_string(const char* text, std::uint32_t length) {
  if (stores.segment_used + length > stores.segment_top) compact_segment(length);
  // The new record needs 4 bytes besides the text. Testing for less than 4 first keeps the
  // unsigned subtraction from wrapping.
  if (stores.segment_top < 4 || stores.segment_top - 4 < stores.segment_used + length) {
    fatal_memory_error(error_code::segment_records_memory);
  }
  stores.segment_top -= 4;
  string_desc* d = take_descriptor();
  d->in_segment = 1;
  d->segment_record = stores.segment + stores.segment_top;
  d->segment_record_offset = static_cast<std::uint16_t>(stores.segment_top);
  d->data = stores.segment + stores.segment_used;
  d->length = static_cast<std::int32_t>(length);
  std::memcpy(d->data, text, length);
  stores.segment_used += length;
  // The bytes start at segment_used, above those of earlier strings, so appending at the end keeps
  // the list in address order.
  list_append(stores.segment_list, d, error_code::segment_list_memory);
  write_segment_record(d);
  return d;
}

void init_segment_store() {
  stores.segment = static_cast<std::uint8_t*>(std::calloc(segment_store_bytes, 1));
  stores.segment_list.entries = static_cast<string_desc**>(std::malloc(initial_list_entries * sizeof(string_desc*)));
  if (stores.segment == nullptr || stores.segment_list.entries == nullptr)
    fatal_memory_error(error_code::segment_list_memory);
  stores.segment_list.last = initial_list_entries - 1;
  stores.segment_list.count = 0;
  stores.segment_used = segment_first_string;
  stores.segment_top = segment_store_bytes - segment_reserved_top;
  // Both marks must be set by now. The empty string takes no bytes, so both constants start at 256
  // and segment_used ends at 257; their records lie at 65,524 and 65,520.
  stores.empty = new_segment_string("", 0);
  stores.space = new_segment_string(" ", 1);
}
