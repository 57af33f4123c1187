// Waiting for a word to change, on Windows: one process-wide condition
// variable stands in for an address-keyed wait. Waiters check the word under
// its mutex and wakers pass through the mutex before notifying, so a change
// made before wake_word_waiters is never missed. Waits are rare and short
// (a program thread resting between polls), so one variable for every word
// costs nothing worth an address table.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "runtime/platform/platform.h"

namespace {
std::mutex wait_mutex;
std::condition_variable word_changed;
}  // namespace

namespace platform {

void wait_while_word_is(const std::atomic<std::uint32_t>& word, std::uint32_t expected, int timeout_ms) {
  std::unique_lock lock(wait_mutex);
  word_changed.wait_for(lock, std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0),
                        [&] { return word.load() != expected; });
}

void wake_word_waiters(const std::atomic<std::uint32_t>&) {
  { std::lock_guard lock(wait_mutex); }
  word_changed.notify_all();
}

}  // namespace platform
