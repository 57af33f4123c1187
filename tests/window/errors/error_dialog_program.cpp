// A small program on the real runtime that raises errors on purpose, so that
// the error dialog can be tested end to end.
//   error_dialog_program dialog  - error 9 at line 57; after Yes prints
//                                   "continued" and raises it again at line 60
//   error_dialog_program fatal   - the fatal code 512
#include <cstdio>
#include <cstring>

#include "runtime/base/errors.h"
#include "runtime/frame/startup.h"
#include "runtime/frame/statements.h"
#include "runtime/platform/platform.h"

namespace {

bool fatal_mode = false;

void program() {
  const routine_frame frame;
  frame.run(56, [] { platform::sleep_ms(300); });  // let the window come up first
  if (fatal_mode) frame.run(57, [] { raise_error(512); });
  frame.run(57, [] { check_index(18, 18); });
  frame.run(58, [] {
    std::printf("continued\n");
    std::fflush(stdout);
  });
  frame.run(60, [] { check_index(20, 18); });
  for (;;) frame.run(61, [] { platform::sleep_ms(10); });
}

}  // namespace

int main(int argc, char** argv) {
  fatal_mode = argc > 1 && std::strcmp(argv[1], "fatal") == 0;
  return runtime_main(argc, argv, program);
}
