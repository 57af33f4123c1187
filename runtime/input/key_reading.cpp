// read_key_string and next_key_hit: the program thread's side of the two key
// queues. Neither waits; code that must wait for a key calls them in a loop.
#include "runtime/input/key_reading.h"

#include "runtime/base/control.h"
#include "runtime/console/string_store.h"
#include "runtime/input/key_hit_queue.h"
#include "runtime/input/key_string_queue.h"
#include "runtime/platform/platform.h"

string_desc* read_key_string() {
  if (pending_error.load() != 0) return new_string(0, 1);
  // Give up the time slice: press-any-key loops call this back to back.
  platform::sleep_ms(0);
  string_desc* result = new_string(2, 1);
  key_entry entry;
  if (!take_key_entry(&entry)) {
    result->length = 0;
    return result;
  }
  result->data[0] = entry.character;
  result->data[1] = entry.scan;
  // (0, scan) is an extended key; anything else is its character alone,
  // including the zero byte (0, 0).
  result->length = (entry.character != 0 || entry.scan == 0) ? 1 : 2;
  return result;
}

std::int32_t next_key_hit() { return take_key_hit(); }
