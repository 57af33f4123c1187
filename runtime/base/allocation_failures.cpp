/*
 * Keeps one armed flag for each allocation site; the three allocating functions ask
 * allocation_fails first and reach the C library only when it says no.
 */
#include "runtime/base/allocation_failures.h"

#include <atomic>
#include <cstdlib>

namespace {

// hardware_images is 5, which gives 6 flags; a site added after it would index past the array.
constexpr std::size_t site_count = static_cast<std::size_t>(allocation_site::hardware_images) + 1;
// Armed sites. Several threads allocate (the display thread its frames, the
// window thread its textures), so each flag is atomic.
std::atomic<bool> armed[site_count];

std::atomic<bool>& flag_of(allocation_site site) { return armed[static_cast<std::size_t>(site)]; }

}  // namespace

void fail_next_allocation(allocation_site site) { flag_of(site).store(true); }

void clear_allocation_failures() {
  for (auto& flag : armed) flag.store(false);
}

bool allocation_fails(allocation_site site) {
  std::atomic<bool>& flag = flag_of(site);
  if (!flag.load(std::memory_order_relaxed)) return false;
  // The exchange reads and disarms in one step, so when two threads both saw the flag set, only
  // one of them gets the failure.
  return flag.exchange(false);
}

void* allocate_at(allocation_site site, std::size_t bytes) {
  return allocation_fails(site) ? nullptr : std::malloc(bytes);
}

void* allocate_zeroed_at(allocation_site site, std::size_t count, std::size_t size) {
  return allocation_fails(site) ? nullptr : std::calloc(count, size);
}

void* reallocate_at(allocation_site site, void* block, std::size_t bytes) {
  return allocation_fails(site) ? nullptr : std::realloc(block, bytes);
}
