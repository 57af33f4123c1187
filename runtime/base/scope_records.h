// The scope-record pool: one record per running routine or array scope.
#pragma once

#include <cstdint>

// What a scope record stands for.
enum class scope_kind : std::int32_t { none = 0, owns_block = 1, routine = 3, array = 4 };

struct scope_record {
  std::uint64_t serial = 0;
  scope_kind kind = scope_kind::none;
  void* owned_block = nullptr;
};
scope_record* acquire_scope_record();
void release_scope_record(scope_record* record);
