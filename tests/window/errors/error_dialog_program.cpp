// A small program on the real runtime that raises errors on purpose, so that
// the error dialog can be tested end to end.
//   error_dialog_program dialog  - error 9 at line 57; after Yes prints
//                                   "continued" and raises it again at line 60
//   error_dialog_program fatal   - the fatal code 512
//   error_dialog_program divide  - an integer division by zero at line 57
//                                  (the arithmetic-fault handler's box)
#include <cstdio>
#include <cstring>

#include "runtime/base/errors.h"
#include "runtime/frame/startup.h"
#include "runtime/frame/statements.h"
#include "runtime/platform/platform.h"

namespace {

bool fatal_mode = false;
bool divide_mode = false;
volatile int divisor = 0;  // volatile: the compiler must not see the zero

void program() {
  const routine_statements statements;
  statements.run(56, [] { platform::sleep_ms(300); });  // let the window come up first
  if (fatal_mode) statements.run(57, [] { raise_error(512); });
  if (divide_mode) statements.run(57, [] { std::printf("quotient %d\n", 100 / divisor); });
  statements.run(57, [] { check_index(18, 18); });
  statements.run(58, [] {
    std::printf("continued\n");
    std::fflush(stdout);
  });
  statements.run(60, [] { check_index(20, 18); });
  for (;;) statements.run(61, [] { platform::sleep_ms(10); });
}

}  // namespace

int main(int argc, char** argv) {
  fatal_mode = argc > 1 && std::strcmp(argv[1], "fatal") == 0;
  divide_mode = argc > 1 && std::strcmp(argv[1], "divide") == 0;
  return runtime_main(argc, argv, program);
}
