// The scope-record pool. Records are carved from blocks of 10,000 and never
// move; released records are reused first, the last released first. Each
// record handed out gets the next serial number.
#include <cstdlib>
#include <vector>

#include "runtime/base/errors.h"
#include "runtime/base/scope_records.h"

namespace {

constexpr std::size_t records_per_block = 10000;
constexpr std::size_t first_released_capacity = 1000;

scope_record* current_block = nullptr;
std::size_t used_in_block = records_per_block;  // forces a block on first use
std::vector<scope_record*> released;            // capacity starts at 1,000 and doubles
std::uint64_t last_serial = 1073741823;

}  // namespace

scope_record* acquire_scope_record() {
  scope_record* record = nullptr;
  if (!released.empty()) {
    record = released.back();
    released.pop_back();
  } else {
    if (used_in_block == records_per_block) {
      current_block = new (std::nothrow) scope_record[records_per_block];
      if (current_block == nullptr) {
        raise_error(error_code::out_of_memory);
        return nullptr;
      }
      used_in_block = 0;
    }
    record = &current_block[used_in_block++];
  }
  *record = scope_record{};
  record->serial = ++last_serial;
  return record;
}

void release_scope_record(scope_record* record) {
  if (record == nullptr) return;
  record->serial = 0;
  if (record->kind == scope_kind::owns_block) {
    std::free(record->owned_block);
    record->owned_block = nullptr;
  }
  if (released.capacity() == 0) released.reserve(first_released_capacity);
  released.push_back(record);
}
