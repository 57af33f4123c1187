// The table of stored keys that the C++, shell and JavaScript runners share
// (tests/keys/stored_keys.txt, built into this suite): its key names and
// its rows, parsed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform/key_codes.h"

struct stored_key_row {
  std::string text;     // the row as written, for failure messages
  std::string runners;  // "c", "x", "w": which runners send it
  // The chord's modifiers (Shift, Ctrl, Alt, RightShift, RightCtrl,
  // RightAlt, AltGr) and its key (a character, a name or #byte).
  std::vector<std::string> modifiers;
  std::string key;
  std::vector<std::pair<int, int>> stored;  // (character byte, scan byte)
  std::vector<std::int32_t> hits;           // the key's own, modifiers left out
};

// The "name" lines: key name to key code.
const std::map<std::string, key_code>& stored_key_names();
// The "keys" rows, in the table's order. A row the parser cannot read
// fails the calling test.
std::vector<stored_key_row> stored_key_rows();
// A value of the hits column: a name, one character or a decimal number.
key_code stored_key_value(const std::string& token);
