// Waiting for a word to change in the browser: the futex of Emscripten's
// threads (Atomics.wait on the shared memory). It checks the word under its
// own lock, so a wake between the caller's look at the word and the sleep is
// not lost; early returns are allowed by the contract.
#include <emscripten/threading.h>

#include <atomic>
#include <climits>
#include <cstdint>

#include "runtime/platform/platform.h"

namespace {

// The futex calls address the atomic's value: a lock-free 32-bit atomic has
// the layout of the plain integer.
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

void* address_of(const std::atomic<std::uint32_t>& word) { return const_cast<std::atomic<std::uint32_t>*>(&word); }

}  // namespace

namespace platform {

void wait_while_word_is(const std::atomic<std::uint32_t>& word, std::uint32_t expected, int timeout_ms) {
  if (word.load() != expected) return;
  if (timeout_ms < 0) timeout_ms = 0;
  emscripten_futex_wait(address_of(word), expected, static_cast<double>(timeout_ms));
}

void wake_word_waiters(const std::atomic<std::uint32_t>& word) { emscripten_futex_wake(address_of(word), INT_MAX); }

}  // namespace platform
