#include "runtime/input/held_keys.h"

#include <algorithm>

#include "runtime/input/input_state.h"

bool held_keys_contain(key_code code) {
  return std::find(held_keys.begin(), held_keys.end(), code) != held_keys.end();
}

void held_keys_add(key_code code) {
  if (held_keys_contain(code)) return;
  if (held_keys.size() == held_keys.capacity()) held_keys.reserve(held_keys.size() + 1);
  held_keys.push_back(code);
}

void held_keys_remove(key_code code) {
  const auto found = std::find(held_keys.begin(), held_keys.end(), code);
  if (found != held_keys.end()) held_keys.erase(found);
}

void held_keys_toggle(key_code code) {
  if (held_keys_contain(code)) {
    held_keys_remove(code);
  } else {
    held_keys_add(code);
  }
}
