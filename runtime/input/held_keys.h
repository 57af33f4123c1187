// The set of held keys. Callers hold intake_lock.
#pragma once

#include "runtime/input/key_intake.h"

bool held_keys_contain(key_code code);
// Adds the code unless present; the storage grows one slot at a time.
void held_keys_add(key_code code);
// Removes the code if present; later entries move down one place.
void held_keys_remove(key_code code);
// Adds the code when absent, removes it when present.
void held_keys_toggle(key_code code);
