// format_number: the walk through a number template.
//
// From `position`, literal characters are copied to the output until a
// numeric field takes the number; the walk then goes on copying literals and
// stops at the next field, returning its position so that the next number
// continues there (0 when the template ended). A template that ends before
// the number is placed is reused from its start.
#include "runtime/console/numbers/number_format.h"

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/console/numbers/number_field_format.h"
#include "runtime/console/strings/string_store.h"
#include "runtime/console/strings/string_store_internals.h"

namespace {}  // namespace

std::int32_t format_number(const string_desc* template_text, float value, std::int32_t position, string_desc* output) {
  if (pending_error != 0) return 0;
  decimal_digits digits;
  if (!digits_of(static_cast<double>(value), digits)) {
    raise_error(error_code::illegal_function_call);
    return 0;
  }
  const std::int32_t length = template_text->length;
  std::int32_t at = position < 0 || position > length ? length : position;
  bool placed = false;
  bool reused = false;
  while (true) {
    // Read the template's address afresh: appending to the output may
    // compact the heap and move the template's bytes.
    const std::uint8_t* text = template_text->data;
    if (at >= length) {
      if (placed) return 0;
      // A second pass over the whole template found no field either.
      if (position == 0 || reused) {
        raise_error(error_code::illegal_function_call);
        return 0;
      }
      reused = true;
      at = 0;
      continue;
    }
    numeric_field field;
    if (read_numeric_field(text, length, at, field)) {
      if (placed) return at;
      std::string piece = format_field(field, digits);
      append_bytes(output, reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
      placed = true;
      at = field.end;
      if (at >= length) return 0;
      continue;
    }
    if (is_string_field(text, length, at)) {
      if (placed) return at;
      raise_error(error_code::type_mismatch);
      return 0;
    }
    // A literal; '_' makes the next character one (and is one itself at the end).
    if (text[at] == '_' && at + 1 < length) ++at;
    append_bytes(output, text + at, 1);
    ++at;
  }
}
