// A 1,000-operation string workload in the game's style: commands
// normalised, texts joined and compared, temporaries released after each
// statement.
#include <benchmark/benchmark.h>

#include "runtime/console/strings/string_functions.h"
#include "runtime/console/strings/string_store.h"

namespace {

void string_workload(benchmark::State& state) {
  init_string_stores();
  string_desc* command = new_string(0, 0);
  string_desc* typed = new_string(0, 0);
  string_desc* north = new_string(0, 0);
  assign_string(north, string_from_text("GO NORTH"));
  for (auto _ : state) {
    // Taken once before the rounds and reused by each of them, so every round releases back to the
    // same mark and temporaries do not pile up over the 100 rounds.
    std::uint32_t mark = temporaries_mark();
    std::int32_t matches = 0;
    // 100 rounds of 10 operations each.
    for (int round = 0; round < 100; ++round) {
      assign_string(typed, string_from_text(""));                                            // 1
      assign_string(typed, concat_strings(typed, char_from_code('g')));                      // 2, 3
      assign_string(typed, concat_strings(typed, string_from_text("o north  ")));            // 4, 5
      // With "go north  " in typed this gives "GO NORTH  ", then "GO NORTH", which equals north;
      // the leading trim finds nothing to remove.
      assign_string(command, trim_leading_spaces(trim_trailing_spaces(upper_case(typed))));  // 6-9
      // The comparison is an argument, so it is finished before the release runs.
      matches += static_cast<std::int32_t>(
          release_temporaries(mark, static_cast<std::uint64_t>(strings_equal(command, north))));  // 10
    }
    benchmark::DoNotOptimize(matches);
  }
  // 100 rounds of 10 operations; change this with either.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(string_workload);

}  // namespace

BENCHMARK_MAIN();
