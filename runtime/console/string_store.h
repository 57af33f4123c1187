// String values: descriptors pointing at runs of bytes, and the stores that
// hold them. (Overview comment to be completed by the implementation.)
#pragma once

#include <cstdint>

struct string_desc {
  std::uint8_t* data = nullptr;          // first byte (heap, segment store or constant text)
  std::int32_t length = 0;               // bytes, never negative
  std::uint8_t in_segment = 0;           // bytes lie in the segment store
  std::uint8_t* segment_record = nullptr;  // the 4-byte record in the segment store
  std::uint16_t segment_record_offset = 0;
  std::uint32_t list_index = 0;          // position in its store's string list
  std::uint8_t temporary = 0;
  std::uint32_t temp_index = 0;          // position in the temporaries list; 0 = none
  std::uint8_t fixed_length = 0;
  std::uint8_t read_only = 0;
  void* field_binding = nullptr;         // always null here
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
