// The string stores' process-wide record: the descriptor pool, the string
// heap, the segment store and the temporaries list, plain records that the
// files of this folder work on. Used only by the program thread.
#pragma once

#include <cstddef>
#include <cstdint>

struct string_desc;

// An array of descriptor pointers kept in the address order of the strings'
// bytes; a released string leaves a dead entry (see dead_entry()).
struct string_list {
  string_desc** entries = nullptr;
  std::uint32_t last = 0;   // highest index usable before the list grows
  std::uint32_t count = 0;  // entries in use, dead ones included
};

constexpr std::uint32_t descriptor_block_size = 65536;
constexpr std::uint32_t initial_list_entries = 65536;
constexpr std::size_t initial_heap_bytes = 1048576;
constexpr std::size_t heap_slack_bytes = 32;
constexpr std::uint32_t segment_store_bytes = 65536;
constexpr std::uint32_t segment_first_string = 256;
constexpr std::uint32_t segment_reserved_top = 8;

struct string_stores {
  bool initialised = false;

  // Descriptor pool: the current block and the stack of released descriptors.
  string_desc* block = nullptr;
  std::uint32_t block_used = 0;
  string_desc** free_stack = nullptr;
  std::uint32_t free_count = 0;
  std::uint32_t free_capacity = 0;
  // Every block taken, so that a test reset can return them.
  string_desc** blocks = nullptr;
  std::uint32_t block_count = 0;

  // String heap.
  std::uint8_t* heap = nullptr;
  std::size_t heap_size = 0;
  std::size_t heap_used = 0;
  string_list heap_list;

  // Segment store.
  std::uint8_t* segment = nullptr;
  std::size_t segment_used = 0;
  std::size_t segment_top = 0;
  string_list segment_list;

  // Temporaries list: index 0 is never used.
  string_desc** temps = nullptr;
  std::uint32_t temp_last = 0;
  std::uint32_t temp_next = 1;

  // The two segment constants.
  string_desc* empty = nullptr;
  string_desc* space = nullptr;
};

extern string_stores stores;
