// read_key_string and next_key_hit: the program thread's side of the two key
// queues. Neither waits for a key; code that must wait calls them in a loop.
//
// read_key_string rests when it finds the key-string queue empty, so that
// such loops cost next to nothing. A flush (read until empty) ends on its
// first empty read, and the first reads of a run of empty ones rest only
// about a millisecond, as a yield would. Once a loop has found nothing for a
// while it is waiting for the player, and each empty read rests until key
// intake, a stop or the close button wakes the program thread: a key still
// reaches the loop at once, and the loop wakes a few times a second instead
// of a thousand. A loop that takes key-hit events is not waiting at all: the
// line editor's flush takes one event and reads the key-string queue twice
// per round, so the two empty reads after a taken event do not rest. With a
// rest on each, a full key-hit ring (8191 events) took over 17 seconds to
// throw away, and longer where the shortest sleep costs more. Each empty
// read is counted, for those outside the program thread that need to know
// the program is waiting for a key.
#include "runtime/input/key_reading.h"

#include <atomic>
#include <cstdint>
#include <limits>

#include "runtime/base/control.h"
#include "runtime/base/program_wake.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/input/clock.h"
#include "runtime/input/key_hit_queue.h"
#include "runtime/input/key_string_queue.h"
#include "runtime/platform/platform.h"

namespace {

// An empty read later than this after the previous empty one starts a new
// run of empty reads.
constexpr std::int64_t empty_run_gap_ms = 5;
// A run of empty reads this long is a loop waiting for a key.
constexpr std::int64_t waiting_loop_after_ms = 50;
// The longest rest of a waiting loop's read; wake-ups normally end it much
// sooner. Statement checks between reads then still run a few times a second.
constexpr int waiting_loop_rest_ms = 100;

constexpr std::int64_t no_empty_read = std::numeric_limits<std::int64_t>::min() / 2;
// Empty reads after a taken key-hit event that go without a rest: the two
// string reads of a round of the line editor's flush.
constexpr int reads_without_rest_after_key_hit = 2;

// Program thread only.
std::int64_t empty_run_start_ms = 0;
std::int64_t last_empty_read_ms = no_empty_read;
int reads_without_rest = 0;

std::atomic<std::uint32_t> empty_reads{0};

// The rest of a read that found the queue empty.
void rest_after_empty_read(std::uint32_t mark) {
  const std::int64_t now_ms = clock_ms();
  if (now_ms - last_empty_read_ms > empty_run_gap_ms || now_ms < last_empty_read_ms) empty_run_start_ms = now_ms;
  if (now_ms - empty_run_start_ms < waiting_loop_after_ms) {
    platform::sleep_ms(0);
  } else {
    rest_until_woken(mark, waiting_loop_rest_ms);
  }
  last_empty_read_ms = clock_ms();
}

}  // namespace

string_desc* read_key_string() {
  if (pending_error.load() != 0) return new_string(0, 1);
  string_desc* result = new_string(2, 1);
  const std::uint32_t mark = wake_mark();
  key_entry entry;
  bool taken = take_key_entry(&entry);
  if (!taken) {
    // A key that arrives during the rest is returned by this call. Counted
    // before the rest: whoever sees the count grow knows this read may still
    // return a key.
    empty_reads.fetch_add(1);
    if (reads_without_rest > 0) {
      --reads_without_rest;
    } else {
      rest_after_empty_read(mark);
      taken = take_key_entry(&entry);
    }
  }
  if (!taken) {
    result->length = 0;
    return result;
  }
  last_empty_read_ms = no_empty_read;
  result->data[0] = entry.character;
  result->data[1] = entry.scan;
  // (0, scan) is an extended key; anything else is its character alone,
  // including the zero byte (0, 0).
  result->length = (entry.character != 0 || entry.scan == 0) ? 1 : 2;
  return result;
}

std::int32_t next_key_hit() {
  const std::int32_t value = take_key_hit();
  if (value != 0) {
    last_empty_read_ms = no_empty_read;
    reads_without_rest = reads_without_rest_after_key_hit;
  }
  return value;
}

std::uint32_t empty_key_reads() { return empty_reads.load(); }

void reset_key_reading() {
  empty_run_start_ms = 0;
  last_empty_read_ms = no_empty_read;
  reads_without_rest = 0;
}
