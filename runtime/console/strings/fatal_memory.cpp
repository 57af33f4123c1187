// The end of the process when a store cannot get memory.
#include "runtime/base/errors.h"
#include "runtime/console/strings/string_store_internals.h"
#include "runtime/platform/platform.h"

void fatal_memory_error(error_code code) {
  raise_error(code);          // shows "Out of memory" and ends the process
  platform::exit_process(0);  // never reached; keeps the caller from going on
}
