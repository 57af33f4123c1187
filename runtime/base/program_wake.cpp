// The wake counter behind the program thread's rests.
#include "runtime/base/program_wake.h"

#include <atomic>

#include "runtime/platform/platform.h"

namespace {

std::atomic<std::uint32_t> wake_count{0};

}  // namespace

std::uint32_t wake_mark() { return wake_count.load(); }

void rest_until_woken(std::uint32_t mark, int longest_ms) {
  platform::wait_while_word_is(wake_count, mark, longest_ms);
}

void wake_program_thread() {
  wake_count.fetch_add(1);
  platform::wake_word_waiters(wake_count);
}
