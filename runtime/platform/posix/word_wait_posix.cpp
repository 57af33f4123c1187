// Waiting for a word to change: the kernel's futex on Linux (the browser's
// is in web_system/word_wait_web.cpp). It checks the word under its own
// lock, so a wake between the caller's look at the word and the sleep is
// not lost; early returns (signals, a changed word) are allowed by the
// contract.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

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
  const timespec timeout{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1'000'000};
  syscall(SYS_futex, address_of(word), FUTEX_WAIT_PRIVATE, expected, &timeout, nullptr, 0);
}

void wake_word_waiters(const std::atomic<std::uint32_t>& word) {
  syscall(SYS_futex, address_of(word), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace platform
