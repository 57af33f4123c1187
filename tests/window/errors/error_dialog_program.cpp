// A small program on the real runtime that raises errors on purpose, so that
// the error dialog can be tested end to end.
//   error_dialog_program dialog  - error 9 at line 57; after Yes prints
//                                   "continued" and raises it again at line 60
//   error_dialog_program fatal   - the fatal code 512
#include <cstdio>
#include <cstring>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/frame/startup.h"
#include "runtime/platform/platform.h"

namespace {

bool fatal_mode = false;

void after_statement(std::uint32_t line) {
  if (event_pending.load() != 0) statement_check(line, 0, nullptr);
}

void program() {
  platform::sleep_ms(300);  // let the window come up first
  after_statement(56);
  if (fatal_mode) {
    raise_error(512);
    after_statement(57);
  }
  check_index(18, 18);
  after_statement(57);
  std::printf("continued\n");
  std::fflush(stdout);
  after_statement(58);
  check_index(20, 18);
  after_statement(60);
  for (;;) {
    platform::sleep_ms(10);
    after_statement(61);
  }
}

}  // namespace

int main(int argc, char** argv) {
  fatal_mode = argc > 1 && std::strcmp(argv[1], "fatal") == 0;
  return runtime_main(argc, argv, program);
}
