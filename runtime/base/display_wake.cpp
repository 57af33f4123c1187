// The counters behind the display thread's rests.
#include "runtime/base/display_wake.h"

#include <atomic>

#include "runtime/platform/platform.h"

namespace {

std::atomic<std::uint32_t> display_wakes{0};
std::atomic<std::uint32_t> page_changes{0};
// What the display thread's rest is waiting for, so that a waker makes the
// system call only when someone waits. Each side stores its own flag or
// counter before it loads the other's (sequentially consistent), so either
// the waker sees the rest or the rest sees the change.
std::atomic<bool> display_resting{false};
std::atomic<bool> resting_for_page_changes{false};

}  // namespace

std::uint32_t display_wake_mark() { return display_wakes.load(); }

void rest_display_until_woken(std::uint32_t mark, int longest_ms) {
  display_resting.store(true);
  platform::wait_while_word_is(display_wakes, mark, longest_ms);
  display_resting.store(false);
}

void rest_display_until_page_change(std::uint32_t mark, std::uint32_t changes_seen, int longest_ms) {
  resting_for_page_changes.store(true);
  // A change noted before the flag was up woke nobody: it is seen here.
  if (page_changes.load() == changes_seen) rest_display_until_woken(mark, longest_ms);
  resting_for_page_changes.store(false);
}

void wake_display_thread() {
  display_wakes.fetch_add(1);
  if (display_resting.load()) platform::wake_word_waiters(display_wakes);
}

void note_page_changed() {
  page_changes.fetch_add(1);
  if (resting_for_page_changes.load()) wake_display_thread();
}

std::uint32_t page_change_count() { return page_changes.load(); }
