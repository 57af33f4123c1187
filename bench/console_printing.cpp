// Printing a full 80 x 25 page of text: 25 lines of 80 characters, the last
// one scrolling the print window.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/console/pages/pages.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"

namespace {

void full_page(benchmark::State& state) {
  init_string_stores();
  open_text_screen();
  std::string text(80, 'x');
  for (auto _ : state) {
    clear_screen(0, 0, 0);
    std::uint32_t mark = temporaries_mark();
    for (int row = 0; row < 25; ++row) {
      text[0] = static_cast<char>('A' + row);
      // The game's printed line: a working variable, the text, the line end.
      string_desc* line = new_string(0, 0);
      assign_string(line, string_from_literal(text.data(), 80));
      wrap_before_print(line);
      print_string(line, 0);
      release_string(line);
      print_string(shared_empty_string(), 1);
      release_temporaries(mark, 0);
    }
    benchmark::DoNotOptimize(target_page->buffer[0]);
  }
  state.SetItemsProcessed(state.iterations() * 80 * 25);
}
BENCHMARK(full_page);

}  // namespace

BENCHMARK_MAIN();
