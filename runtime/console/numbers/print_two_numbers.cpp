// The print statement that lays two numbers into one template (the game's
// clock: minutes and seconds into " ###:##.###").
#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/console/numbers/number_format.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"

void print_two_numbers(const char* template_text, float first, float second) {
  string_desc* output = new_string(0, 0);
  string_desc* pattern = new_string(0, 0);
  assign_string(pattern, string_from_text(template_text));
  std::int32_t p = 0;
  if (pending_error == 0) p = format_number(pattern, first, p, output);
  if (pending_error == 0) p = format_number(pattern, second, p, output);
  std::int32_t code = pending_error;
  if (code != 0) {
    // What was formatted before the error is shown, without a line end, and
    // the error is then reported after the statement as usual.
    pending_error = 0;
    print_string(output, 0);
    raise_error(code);
  } else {
    print_string(output, 1);
  }
  release_string(output);
  release_string(pattern);
}
