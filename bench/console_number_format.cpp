// The game's clock: two numbers laid into " ###:##.###" and printed.
#include <benchmark/benchmark.h>

#include "runtime/console/numbers/number_format.h"
#include "runtime/console/pages/pages.h"
#include "runtime/console/pages/printing.h"
#include "runtime/console/strings/string_store.h"

namespace {

void clock_print(benchmark::State& state) {
  init_string_stores();
  open_text_screen();
  float seconds = 59.123f;
  for (auto _ : state) {
    // Back to the same position every time, so the prints land on one spot instead of moving
    // across the page.
    set_cursor_position(2, 32, 0, 0, 0, 3);
    print_two_numbers(" ###:##.###", 29, seconds);
    // Steps down by 0.033, as from 59.123 to 59.090, and restarts at 59.999 once below 1, so the
    // whole part fits the two places of ##.
    seconds = seconds < 1 ? 59.999f : seconds - 0.033f;
  }
}
BENCHMARK(clock_print);

void format_one_number(benchmark::State& state) {
  init_string_stores();
  string_desc* pattern = new_string(0, 0);
  assign_string(pattern, string_from_text("##.###"));
  string_desc* output = new_string(0, 0);
  float seconds = 59.123f;
  for (auto _ : state) {
    // Empties the reused string, so each iteration starts from the same state.
    output->length = 0;
    benchmark::DoNotOptimize(format_number(pattern, seconds, 0, output));
    seconds = seconds < 1 ? 59.999f : seconds - 0.033f;
  }
}
BENCHMARK(format_one_number);

}  // namespace

BENCHMARK_MAIN();
