// Pieces of the string stores shared by the files of this folder, and the
// introspection the tests use. Not for the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/base/error_codes.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/console/strings/string_stores.h"

// The value a released entry of a string list or of the temporaries list holds:
// an address no record has, compared and never followed.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
inline string_desc* dead_entry() { return reinterpret_cast<string_desc*>(~std::uintptr_t{0}); }

// Ends the process through raise_error with an out-of-memory code.
[[noreturn]] void fatal_memory_error(error_code code);

// Descriptor pool.
string_desc* take_descriptor();
void free_descriptor(string_desc* d);

// Appends d to a string list (growing it when full) and sets its list_index.
void list_append(string_list& list, string_desc* d, error_code when_full);
// Drops dead entries and doubles the list when it is still half full or more.
void grow_list(string_list& list, error_code when_full);
// Registers d in the temporaries list.
void register_temporary(string_desc* d);

// One of the two byte stores, as assignment sees it.
struct store_view {
  std::uint8_t* base = nullptr;
  std::size_t limit = 0;        // heap size, or segment_top
  std::size_t* used = nullptr;  // heap_used or segment_used
  string_list* list = nullptr;
  error_code list_error = error_code::heap_list_memory;
};

// Heap compaction making room for `need` bytes (grows the heap if it must).
void compact_heap(std::size_t need);
// Segment compaction; error 513 when `need` still does not fit.
void compact_segment(std::size_t need);
// Writes the segment record of a segment string: its length and offset.
void write_segment_record(string_desc* s);
// A new segment variable of the given bytes (the two constants).
string_desc* new_segment_string(const char* text, std::uint32_t length);
// Creates the segment store with its two constants.
void init_segment_store();

// Appends bytes to a variable as an assignment of the longer text would.
void append_bytes(string_desc* target, const std::uint8_t* bytes, std::size_t count);

// ---- Introspection and test support ----------------------------------------

// A description of the first broken invariant of the stores, or "".
std::string check_string_store_invariants();
// Returns every store to the state of a fresh start (tests only: any
// descriptor held outside is invalid afterwards).
void reset_string_stores();
