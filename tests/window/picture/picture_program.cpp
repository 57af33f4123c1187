// The window test's program: runs the runtime on the real platform and
// writes the known page into the shown page from the program thread; two
// seconds later it writes the second version. Reports "ready" and
// "changed" on standard output.
#include <cstdio>

#include "runtime/base/control.h"
#include "runtime/base/errors.h"
#include "runtime/console/pages.h"
#include "runtime/frame/startup.h"
#include "runtime/platform/platform.h"
#include "window/picture/known_page.h"

namespace {

void write_page(int version) {
  const auto cells = known_page_cells(version);
  for (std::uint32_t i = 0; i < cells.size(); ++i) cell_store(*target_page, i, cells[i]);
}

void wait_ms(int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (event_pending.load() != 0) statement_check(0, 0, "");
    platform::sleep_ms(10);
  }
}

void program() {
  write_page(1);
  std::printf("ready\n");
  std::fflush(stdout);
  wait_ms(2000);
  write_page(2);
  std::printf("changed\n");
  std::fflush(stdout);
  for (;;) wait_ms(1000);
}

}  // namespace

int main(int argc, char** argv) { return runtime_main(argc, argv, program); }
