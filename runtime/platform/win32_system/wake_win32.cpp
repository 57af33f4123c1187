// Waiting for a word to change, on Windows: one process-wide condition
// variable stands in for an address-keyed wait. Waiters check the word under
// its lock and wakers pass through the lock before waking, so a change made
// before wake_word_waiters is never missed. Waits are rare and short (a
// program thread resting between polls), so one variable for every word
// costs nothing worth an address table.
//
// Windows' own slim lock and condition variable rather than the C++
// library's: MinGW's threads build those on semaphores, so under Wine every
// wait and every wake was a request to wineserver, several a frame; these
// wait in the process itself.
#include <windows.h>

#include <chrono>

#include "runtime/platform/platform.h"

namespace {
SRWLOCK wait_lock = SRWLOCK_INIT;
CONDITION_VARIABLE word_changed = CONDITION_VARIABLE_INIT;
}  // namespace

namespace platform {

void wait_while_word_is(const std::atomic<std::uint32_t>& word, std::uint32_t expected, int timeout_ms) {
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + std::chrono::milliseconds(timeout_ms > 0 ? timeout_ms : 0);
  AcquireSRWLockExclusive(&wait_lock);
  // Wakes for other words (and spurious ones) wait again until the deadline.
  while (word.load() == expected) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
    if (left <= 0) break;
    if (!SleepConditionVariableSRW(&word_changed, &wait_lock, static_cast<DWORD>(left), 0)) break;  // timed out
  }
  ReleaseSRWLockExclusive(&wait_lock);
}

void wake_word_waiters(const std::atomic<std::uint32_t>&) {
  AcquireSRWLockExclusive(&wait_lock);
  ReleaseSRWLockExclusive(&wait_lock);
  WakeAllConditionVariable(&word_changed);
}

}  // namespace platform
