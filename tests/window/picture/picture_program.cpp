// The window test's program: runs the runtime on the real platform and
// writes the known page into the shown page from the program thread; two
// seconds later it writes the second version. Reports "ready" and
// "changed" on standard output.
#include <cstdio>

#include "runtime/base/display_wake.h"
#include "runtime/console/pages/pages.h"
#include "runtime/frame/startup.h"
#include "runtime/frame/statements.h"
#include "runtime/platform/platform.h"
#include "window/picture/known_page.h"

namespace {

void write_page(int version) {
  const auto cells = known_page_cells(version);
  for (std::uint32_t i = 0; i < cells.size(); ++i) cell_store(*target_page, i, cells[i]);
  note_page_changed();
}

void report(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

void wait_ms(const routine_statements& statements, std::uint32_t line, int ms) {
  for (int waited = 0; waited < ms; waited += 10) statements.run(line, [] { platform::sleep_ms(10); });
}

void program() {
  const routine_statements statements;
  statements.run(1, [] { write_page(1); });
  statements.run(2, [] { report("ready"); });
  wait_ms(statements, 3, 2000);
  statements.run(4, [] { write_page(2); });
  statements.run(5, [] { report("changed"); });
  for (;;) wait_ms(statements, 6, 1000);
}

}  // namespace

int main(int argc, char** argv) { return runtime_main(argc, argv, program); }
