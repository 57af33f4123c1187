// String values: descriptors pointing at runs of bytes, and the stores that
// hold them.
//
// A string value is a string_desc: a pointer to its bytes and a length (byte
// strings, no terminator). Descriptors come from a pool of 65,536-entry
// blocks; released ones go on a free stack and are reused first.
//
// The bytes live in one of three places:
//  - the string heap, one growable block filled by bumping heap_used. Every
//    new string gets 32 bytes of slack behind it, so a variable can grow a
//    little where it stands. The heap string list holds the descriptors in
//    the address order of their bytes; a released string leaves a dead entry
//    (all-ones pointer) and, when it was the last, heap_used falls back.
//    When the top runs out, compaction slides live strings down over the
//    dead space (and grows the block when that is not enough), updating each
//    descriptor's data pointer.
//  - the segment store, a fixed 64 KiB block with bytes growing up from
//    offset 256 and 4-byte records (length, offset) growing down from
//    segment_top. It holds only the runtime's two constants "" and " ".
//  - constant text of the program: literals point at it without copying.
//
// Temporaries are the values an expression makes on the way. They are
// registered in the temporaries list, whose first free index (temp_next,
// starting at 1) is the mark a routine keeps on entry; after each statement
// release_temporaries(mark, v) frees whatever is still registered above the
// mark. Operations consume temporary arguments by reusing or releasing them,
// and assign_string takes a heap temporary over without copying.
//
// All of it is used from the program thread only. Out of memory ends the
// process through raise_error with codes 508-514.
#pragma once

#include <cstdint>

struct string_desc {
  std::uint8_t* data = nullptr;            // first byte (heap, segment store or constant text)
  std::int32_t length = 0;                 // bytes, never negative
  std::uint8_t in_segment = 0;             // bytes lie in the segment store
  std::uint8_t* segment_record = nullptr;  // the 4-byte record in the segment store
  std::uint16_t segment_record_offset = 0;
  std::uint32_t list_index = 0;  // position in its store's string list
  std::uint8_t temporary = 0;
  std::uint32_t temp_index = 0;  // position in the temporaries list; 0 = none
  std::uint8_t fixed_length = 0;
  std::uint8_t read_only = 0;
  void* field_binding = nullptr;  // always null here
};

// Creates the stores; called once by start-up (idempotent).
void init_string_stores();

string_desc* new_string(std::uint32_t length, std::uint8_t temporary);
string_desc* string_from_literal(const char* text, std::int32_t length);
string_desc* string_from_text(const char* text);
string_desc* make_temporary(string_desc* s);
void release_string(string_desc* s);
std::uint64_t release_temporaries(std::uint32_t mark, std::uint64_t value);
string_desc* assign_string(string_desc* target, string_desc* source);
std::int32_t strings_equal(const string_desc* a, const string_desc* b);
std::int32_t strings_differ(const string_desc* a, const string_desc* b);

// The first free index of the temporaries list: a routine's mark.
std::uint32_t temporaries_mark();
// The runtime's two segment constants: "" (ends a printed line) and " ".
string_desc* shared_empty_string();
string_desc* shared_space_string();
