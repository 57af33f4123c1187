/*
 * Keeps the held keys as an unsorted array without duplicates, in the order they were added,
 * searched from the front on each call.
 */
#include "runtime/input/held_keys.h"

#include <algorithm>

#include "runtime/input/input_state.h"

namespace {

// The pointer goes stale once an add replaces the storage or a remove shifts the entries.
key_code* find_held(key_code code) {
  key_code* end = held_keys.codes + held_keys.count;
  key_code* found = std::find(held_keys.codes, end, code);
  return found == end ? nullptr : found;
}

}  // namespace

bool held_keys_contain(key_code code) { return find_held(code) != nullptr; }

void held_keys_add(key_code code) {
  if (held_keys_contain(code)) return;
  if (held_keys.count == held_keys.capacity) {
    // One more slot; the old storage is freed, the set itself never is.
    auto* grown = new key_code[held_keys.capacity + 1];
    std::copy(held_keys.codes, held_keys.codes + held_keys.count, grown);
    delete[] held_keys.codes;
    held_keys.codes = grown;
    ++held_keys.capacity;
  }
  held_keys.codes[held_keys.count++] = code;
}

void held_keys_remove(key_code code) {
  key_code* found = find_held(code);
  if (found == nullptr) return;
  // Copying forwards suits this overlap, as the target lies before the source: removing A from A,
  // B, C leaves B, C.
  std::copy(found + 1, held_keys.codes + held_keys.count, found);
  --held_keys.count;
}

void held_keys_toggle(key_code code) {
  if (held_keys_contain(code)) {
    held_keys_remove(code);
  } else {
    held_keys_add(code);
  }
}
