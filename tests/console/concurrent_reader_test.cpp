// The display thread reads the shown page while the program thread prints;
// no lock guards the page. Under ThreadSanitizer this must stay quiet.
#include <atomic>
#include <thread>

#include "console_fixture.h"
#include "runtime/console/pages/printing.h"

namespace {

using ConcurrentReader = console_test;

TEST_F(ConcurrentReader, AReaderOfTheShownPageSeesWholeCellsWhilePrintingScrolls) {
  std::atomic<bool> done{false};
  std::atomic<long> bad_cells{0};
  std::thread reader([&] {
    while (!done.load()) {
      const screen_page& p = *shown_page.load();
      std::uint32_t cells = std::uint32_t{p.width} * p.height;
      for (std::uint32_t i = 0; i < cells; ++i) {
        std::uint16_t cell = cell_load(p, i);
        // Every cell is a blank or a letter with attribute 7 or 0x1E.
        std::uint8_t attribute = static_cast<std::uint8_t>(cell >> 8);
        if (attribute != 0x07 && attribute != 0x1E) bad_cells.fetch_add(1);
      }
      int row = page_load(p.at_row);
      int column = page_load(p.at_column);
      if (row < 1 || row > 25 || column < 1 || column > 80 || page_load(p.parked) > 2) bad_cells.fetch_add(1);
    }
  });
  string_desc* line = literal(std::string(70, 'Q'));
  for (int i = 0; i < 2000; ++i) {
    set_colours(i % 2 == 0 ? 7 : 14, i % 2 == 0 ? 0 : 1, 0, 3);
    print_string(line, 1);
    if (i % 500 == 0) {
      copy_page(0, 1);
      clear_screen(0, 0, 0);
      copy_page(1, 0);
    }
  }
  done.store(true);
  reader.join();
  EXPECT_EQ(bad_cells.load(), 0);
}

}  // namespace
