// The real game in its window, measured: each mode starts the game on the
// X display in DISPLAY, drives it with the window tests' game driver and
// prints figures.
//   game_window_bench <tessaline> --storm WAIT KEYS [SEED]  random keys in one wait
//                                                           (bench/game_key_storm.sh)
//   game_window_bench <tessaline> --way-out WAY SEND_CLOSE  one way out, timed
//                                                           (bench/game_ways_out.sh)
//   game_window_bench <tessaline> --latency PRESSES         key-to-pixel latency
//                                                           (bench/game_key_latency.sh)
//   game_window_bench <tessaline> --drain KEYSYM COUNT      queued key events thrown away
//                                                           (bench/game_key_drain.sh)
//   game_window_bench <tessaline> --idle SECONDS            processor share in each wait
//                                                           (bench/wait_cpu.sh)
//   game_window_bench <tessaline> --soak MINUTES SAMPLE_S   resident memory over a long session
//                                                           (bench/game_window_soak.sh)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_modes.h"

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[2] : "";
  if (mode == "--storm" && (argc == 5 || argc == 6))
    return run_key_storm(argv[1], argv[3], std::atol(argv[4]), argc == 6 ? unsigned(std::atol(argv[5])) : 1u);
  if (mode == "--way-out" && argc == 5) return run_way_out(argv[1], argv[3], argv[4]);
  if (mode == "--latency" && argc == 4) return run_key_latency(argv[1], std::atoi(argv[3]));
  if (mode == "--drain" && argc == 5) return run_drain(argv[1], argv[3], std::atol(argv[4]));
  if (mode == "--idle" && argc == 4) return run_idle(argv[1], std::atoi(argv[3]));
  if (mode == "--soak" && argc == 5) return run_soak(argv[1], std::atoi(argv[3]), std::atoi(argv[4]));
  std::fprintf(stderr,
               "usage: game_window_bench <tessaline> (--storm WAIT KEYS [SEED] | --way-out WAY SEND_CLOSE | "
               "--latency PRESSES | --drain KEYSYM COUNT | --idle SECONDS | --soak MINUTES SAMPLE_S)\n");
  return 2;
}
