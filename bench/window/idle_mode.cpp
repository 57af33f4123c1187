// The processor time the game uses while it waits for the player, in each
// of its waits: the introduction's pause, command entry with the clock
// running, the help screen's pause and the closing prompt. Each wait is
// measured over the same number of seconds after a second to settle, from
// /proc (user and system time of the whole process, all its threads), and
// under Wine also for its wineserver. Prints one line per wait.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "bench_modes.h"
#include "game_driver.h"

using namespace game_driver;

namespace {

void measure(const char* wait, int seconds, pid_t wineserver) {
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double game_before = cpu_ms(game_pid);
  const double server_before = wineserver ? cpu_ms(wineserver) : 0;
  const auto started = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double elapsed_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  const double game_share = 100 * (cpu_ms(game_pid) - game_before) / elapsed_ms;
  std::printf("%-30s %5.2f %% of a core", wait, game_share);
  if (wineserver) {
    const double server_share = 100 * (cpu_ms(wineserver) - server_before) / elapsed_ms;
    std::printf(" + wineserver %5.2f %% = %5.2f %%", server_share, game_share + server_share);
  }
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int run_idle(const char* game, int seconds) {
  start_game(game);
  if (under_wine) xdotool("mousemove --window " + window_id + " 320 200 click 1");
  const pid_t wineserver = under_wine ? our_wineserver() : 0;
  wait_row(21, "Press any key to Continue...");
  measure("introduction pause", seconds, wineserver);
  press("Return");
  wait_row(21, "");
  press("space");
  wait_prompt(19);
  measure("command entry, clock running", seconds, wineserver);
  command(19, "h", "H");
  wait_row(1, "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...");
  measure("help screen pause", seconds, wineserver);
  press("space");
  command(19, "q", "Q");
  wait_row(25, "Press any key to continue");
  measure("closing prompt", seconds, wineserver);
  press_ending("Return");
  expect_exit_0(10, "the closing prompt");
  return 0;
}
