// A small program on the real runtime for the keyboard window tests. It
// reports on standard output, one line each:
//   "S <b1>[,<b2>]"  a key taken with read_key_string (decimal bytes)
//   "H <value>"      a value taken with next_key_hit
//   "B <n>"          a heartbeat about every 50 ms of running statements
//   "ready"          the program is in its main wait
// Modes:
//   key_echo_program echo    - report keys until the process is ended
//   key_echo_program prompt  - go straight to the closing prompt
//   key_echo_program wait    - a press-any-key wait (read_key_string back to
//                              back), then the closing prompt
#include <cstdio>
#include <cstring>

#include "runtime/console/strings/string_store.h"
#include "runtime/frame/program_end.h"
#include "runtime/frame/startup.h"
#include "runtime/frame/statements.h"
#include "runtime/input/key_reading.h"
#include "runtime/platform/platform.h"

namespace {

enum class mode { echo, prompt, wait };
mode chosen = mode::echo;

void report(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

void echo_keys(const routine_statements& statements) {
  for (unsigned pass = 0;; ++pass) {
    statements.run(10, [] {
      const string_desc* key = read_key_string();
      if (key->length == 1) std::printf("S %d\n", key->data[0]);
      if (key->length == 2) std::printf("S %d,%d\n", key->data[0], key->data[1]);
    });
    statements.run(11, [] {
      for (std::int32_t hit = next_key_hit(); hit != 0; hit = next_key_hit()) std::printf("H %d\n", hit);
    });
    statements.run(12, [pass] {
      if (pass % 10 == 0) std::printf("B %u\n", pass / 10);
      std::fflush(stdout);
      platform::sleep_ms(5);
    });
  }
}

void program() {
  const routine_statements statements;
  platform::sleep_ms(300);  // let the window come up first
  switch (chosen) {
    case mode::echo:
      report("ready");
      echo_keys(statements);
      break;
    case mode::prompt:
      report("ready");
      end_program();
    case mode::wait:
      report("ready");
      while (!statements.test(20, [] { return truth(read_key_string()->length != 0); })) {
      }
      statements.run(21, [] { report("key"); });
      end_program();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "prompt") == 0) chosen = mode::prompt;
  if (argc > 1 && std::strcmp(argv[1], "wait") == 0) chosen = mode::wait;
  return runtime_main(argc, argv, program);
}
