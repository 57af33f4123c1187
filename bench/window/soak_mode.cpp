// A long session of ordinary turns through the real window: north to the
// butler and back, LOOK, HELP and INVENTORY each closed with a key, round
// and round, every step waiting for the text it means. The resident memory
// of the game (VmRSS) is printed every `sample_seconds`, with the commands
// typed so far; at the end, the growth of each tenth of the session, so
// that a level reached shows as growth near zero and a leak as a steady
// climb. The game's 30-minute countdown would end a session longer than
// that, and a clock set back reads to the game as midnight passed (a day
// gone, so the time is up): libfaketime runs the game's clock at 0.4 of
// real time instead, so an hour of play is 24 minutes on the game's clock.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_modes.h"
#include "faked_clock.h"
#include "game_driver.h"

using namespace game_driver;

namespace {

using steady = std::chrono::steady_clock;
using enum room_id;

long resident_kib() {
  const std::string value = game_status_field("VmRSS");
  return value.empty() ? -1 : std::atol(value.c_str());
}

int prompt() {
  int row = 0;
  wait_for([&] { return (row = prompt_row_now()) != 0; }, "a prompt");
  return row;
}

void walk(const char* typed, room_id arrival) {
  command(prompt(), typed, typed);
  wait_row(17, arrival_line(arrival));
}

// A screen that closes with a key: its "PRESS ANY KEY..." on `row`.
void screen_and_key(const char* typed, int row) {
  command(prompt(), typed, typed);
  wait_row(row, "PRESS ANY KEY...");
  press("Return");
}

}  // namespace

int run_soak(const char* game, int minutes, int sample_seconds) {
  char path[] = "/tmp/tessaline-clock-offset-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) fail("cannot create the clock offset file");
  close(fd);
  const std::string offset_file = path;
  write_offset(offset_file, "+0 x0.4");
  std::vector<std::string> variables = faked_time_environment(offset_file);
  if (variables.empty()) {
    std::remove(offset_file.c_str());
    std::printf("soak skipped: no libfaketime\n");
    return 77;
  }
  std::vector<char*> environment;
  for (std::string& v : variables) environment.push_back(v.data());
  environment.push_back(nullptr);

  start_game(game, environment.data());
  if (under_wine) xdotool("mousemove --window " + window_id + " 320 200 click 1");
  reach_first_prompt();

  const auto started = steady::now();
  const auto end = started + std::chrono::minutes(minutes);
  auto next_sample = started;
  long commands = 0;
  std::vector<long> samples;
  std::printf("%8s %10s %12s\n", "minute", "commands", "resident_kib");
  while (steady::now() < end) {
    if (steady::now() >= next_sample) {
      const double minute = std::chrono::duration<double>(steady::now() - started).count() / 60;
      samples.push_back(resident_kib());
      std::printf("%8.1f %10ld %12ld\n", minute, commands, samples.back());
      std::fflush(stdout);
      next_sample += std::chrono::seconds(sample_seconds);
    }
    walk("N", butlers_hall);
    walk("S", entrance);
    screen_and_key("L", 3);
    screen_and_key("H", 15);
    screen_and_key("I", 4);
    commands += 5;
  }
  samples.push_back(resident_kib());
  std::printf("%8d %10ld %12ld\n", minutes, commands, samples.back());

  // The growth of each tenth of the session.
  const std::size_t n = samples.size();
  std::printf("growth by tenths of the session (KiB):");
  for (int tenth = 0; tenth < 10 && n > 10; ++tenth) {
    const std::size_t from = tenth * (n - 1) / 10, to = (tenth + 1) * (n - 1) / 10;
    std::printf(" %+ld", samples[to] - samples[from]);
  }
  std::printf("\nresident memory: first %ld KiB, peak %ld KiB, last %ld KiB, after %ld commands\n", samples.front(),
              *std::max_element(samples.begin(), samples.end()), samples.back(), commands);
  std::fflush(stdout);

  command(prompt(), "Q", "Q");
  wait_row(25, "Press any key to continue");
  press_ending("Return");
  expect_exit_0(10, "the closing prompt after the soak");
  std::remove(offset_file.c_str());
  return 0;
}
