// The string operations the game uses.
//
// Each returns a temporary or one of its arguments, and consumes its
// temporary arguments: a writable temporary (not fixed-length, read-only or
// in the segment store) is changed in place and returned; anything else is
// copied into a new temporary, and the argument released if it was a
// temporary. So a chain such as trim(trim(upper(variable))) copies once.
#include "runtime/console/strings/string_functions.h"

#include <cstring>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/console/strings/string_store.h"

namespace {

bool writable(const string_desc* s) { return s->temporary && !s->fixed_length && !s->read_only && !s->in_segment; }

// A new temporary holding `length` bytes of s from `offset`; releases s when
// it is a temporary.
string_desc* copy_part(string_desc* s, std::int32_t offset, std::int32_t length) {
  string_desc* copy = new_string(static_cast<std::uint32_t>(length), 1);
  // Read s only now: making the copy may have compacted the heap.
  if (length > 0) std::memcpy(copy->data, s->data + offset, static_cast<std::size_t>(length));
  if (s->temporary) release_string(s);
  return copy;
}

std::int32_t leading_spaces(const string_desc* s) {
  std::int32_t n = 0;
  while (n < s->length && s->data[n] == ' ') ++n;
  return n;
}

std::int32_t trailing_spaces(const string_desc* s) {
  std::int32_t n = 0;
  while (n < s->length && s->data[s->length - 1 - n] == ' ') ++n;
  return n;
}

}  // namespace

string_desc* concat_strings(string_desc* left, string_desc* right) {
  if (right->length == 0) return left;
  if (left->length == 0) return right;
  std::int64_t total = std::int64_t{left->length} + right->length;
  string_desc* joined = new_string(static_cast<std::uint32_t>(total), 1);
  std::memcpy(joined->data, left->data, static_cast<std::size_t>(left->length));
  std::memcpy(joined->data + left->length, right->data, static_cast<std::size_t>(right->length));
  if (left->temporary) release_string(left);
  // The same temporary on both sides is released once.
  if (right->temporary && right != left) release_string(right);
  return joined;
}

string_desc* upper_case(string_desc* s) {
  if (s->length == 0) return s;
  string_desc* result = writable(s) ? s : copy_part(s, 0, s->length);
  for (std::int32_t i = 0; i < result->length; ++i) {
    if (result->data[i] >= 'a' && result->data[i] <= 'z') result->data[i] &= static_cast<std::uint8_t>(~32u);
  }
  return result;
}

string_desc* trim_leading_spaces(string_desc* s) {
  std::int32_t n = leading_spaces(s);
  if (n == 0) return s;
  if (!writable(s)) return copy_part(s, n, s->length - n);
  s->data += n;
  s->length -= n;
  return s;
}

string_desc* trim_trailing_spaces(string_desc* s) {
  std::int32_t n = trailing_spaces(s);
  if (n == 0) return s;
  if (!writable(s)) return copy_part(s, 0, s->length - n);
  s->length -= n;
  return s;
}

string_desc* spaces_string(std::int32_t n) {
  if (n < 0) n = 0;
  string_desc* s = new_string(static_cast<std::uint32_t>(n), 1);
  if (n > 0) std::memset(s->data, ' ', static_cast<std::size_t>(n));
  return s;
}

string_desc* char_from_code(std::int32_t code) {
  if (pending_error != 0) return new_string(0, 1);
  if (code < 0 || code > 255) {
    string_desc* empty = new_string(0, 1);
    raise_error(error_code::illegal_function_call);
    return empty;
  }
  string_desc* s = new_string(1, 1);
  s->data[0] = static_cast<std::uint8_t>(code);
  return s;
}

string_desc* left_part(string_desc* s, std::int32_t n) {
  if (n < 0) n = 0;
  if (n >= s->length) return s;
  if (!writable(s)) return copy_part(s, 0, n);
  s->length = n;
  return s;
}

std::int32_t find_substring(std::int32_t start, const string_desc* haystack, const string_desc* needle,
                            std::int32_t start_given) {
  if (start_given == 0) start = 1;
  if (haystack->length == 0) return 0;
  if (start <= 0) {
    if (needle->length == 0) return 0;
    start = 1;
  }
  if (start > haystack->length) return 0;
  if (needle->length == 0) return start;
  if (std::int64_t{start} + needle->length - 1 > haystack->length) return 0;
  std::uint8_t first = needle->data[0];
  for (std::int32_t at = start - 1; at < haystack->length; ++at) {
    if (haystack->data[at] != first) continue;
    if (std::int64_t{at} + needle->length > haystack->length) return 0;
    if (std::memcmp(haystack->data + at, needle->data, static_cast<std::size_t>(needle->length)) == 0) return at + 1;
  }
  return 0;
}
