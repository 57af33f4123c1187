// The key table: what a key press stores in the key-string queue.
//
// Rows 0-255 are the character bytes; row 256 + code / 256 is the extended
// key with that key code. Each row has four result words, chosen by the
// modifiers held: plain, Shift, Ctrl, Alt. A word of 0 stores nothing; a word
// with any of bits 8-15 set stores (0, bits 8-15); any other word stores
// (word, the row's scan code). A character row with scan code 0 stores
// (code, 0) whatever the modifiers.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/input/key_string_queue.h"

enum class key_column : std::uint8_t { plain = 0, shift = 1, ctrl = 2, alt = 3 };

struct key_table_row {
  std::uint8_t scan = 0;
  std::array<std::uint16_t, 4> words{};  // indexed by key_column
};

constexpr int key_table_rows = 512;
constexpr int extended_row(int code) { return 256 + code / 256; }

extern const std::array<key_table_row, key_table_rows> key_table;

// The entry a result word of `row` stands for; false when the word stores nothing.
bool key_table_entry(const key_table_row& row, key_column column, key_entry* entry);
