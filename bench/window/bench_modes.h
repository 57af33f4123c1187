// The measuring modes of game_window_bench, each one whole run of the real
// game in its window, driven by the window tests' game driver.
#pragma once

// Sends `keys` random keys through XTEST while the game waits in `wait`
// (introduction, entry, help or closing), then checks that the game still
// answers and that its screen decodes cleanly; prints the figures.
// Returns the process exit code.
int run_key_storm(const char* game, const char* wait, long keys, unsigned seed);

// Leaves the game by `way` (see way_out_mode.cpp) and prints the time from
// the last key or the close message to the end of the process.
int run_way_out(const char* game, const char* way, const char* send_close);

// Presses a letter at the first turn's prompt `presses` times and reads the
// window's pixels until it shows; prints the median and the 95th percentile.
int run_key_latency(const char* game, int presses);

// Piles up `count` presses of a key that stores nothing (keysym, e.g.
// Shift_L) on the help screen, then ends it with Return and prints how long
// the next prompt's line editor took to throw them away.
int run_drain(const char* game, const char* keysym, long count);

// Prints the share of a core the game (and under Wine its wineserver) uses
// over `seconds` in each of its waits.
int run_idle(const char* game, int seconds);

// Plays ordinary turns through the window for `minutes`, printing the
// resident memory every `sample_seconds` and the growth of each tenth of the
// session at the end. Exit code 77 without libfaketime.
int run_soak(const char* game, int minutes, int sample_seconds);
