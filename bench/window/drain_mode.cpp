// What a pile of queued key events costs the line editor's flush: on the
// help screen, which waits for a key that stores something, `count` presses
// of a key that stores nothing (Shift, Ctrl) pile up as key-hit events, a
// press and a release each. Return then ends the help screen, and the line
// editor of the next prompt throws all of them away before its clock
// appears. Prints the seconds from Return to the clock, and that time per
// queued event; and the processor time the game (and, under Wine, its
// wineserver) spent from the first press to the clock, per event, which the
// other programs of a busy machine do not change.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench_modes.h"
#include "game_driver.h"

using namespace game_driver;

namespace {

using steady = std::chrono::steady_clock;

// Sends the presses in batches to one xdotool process (XTEST, to the focused
// game window).
void send_presses(const std::string& keysym, long count) {
  FILE* xdotool_input = popen("xdotool - 2>/dev/null", "w");
  if (xdotool_input == nullptr) fail("cannot start xdotool");
  for (long sent = 0; sent < count;) {
    std::string line = "key --delay 1";
    for (long i = 0; i < 50 && sent < count; ++i, ++sent) line += " " + keysym;
    std::fprintf(xdotool_input, "%s\n", line.c_str());
  }
  if (pclose(xdotool_input) != 0) fail("xdotool failed while sending the presses");
}

}  // namespace

int run_drain(const char* game, const char* keysym, long count) {
  start_game(game);
  if (under_wine) {
    xdotool("mousemove --window " + window_id + " 320 200 click 1");
  } else {
    xdotool("windowfocus --sync " + top_window_id);
  }
  reach_first_prompt();
  command(19, "h", "H");
  wait_row(1, "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...");

  const pid_t wineserver = under_wine ? our_wineserver() : 0;
  const double game_cpu_before = cpu_ms(game_pid);
  const double server_cpu_before = wineserver ? cpu_ms(wineserver) : 0;
  const auto sending = steady::now();
  send_presses(keysym, count);
  const double send_s = std::chrono::duration<double>(steady::now() - sending).count();
  const auto returned = steady::now();
  press("Return");
  int row = 0;
  wait_for([&] { return (row = prompt_row_now()) != 0; }, "the prompt after the help screen", 600);
  const double settle_s = std::chrono::duration<double>(steady::now() - returned).count();
  const double game_cpu = cpu_ms(game_pid) - game_cpu_before;
  const double server_cpu = wineserver ? cpu_ms(wineserver) - server_cpu_before : 0;
  const long events = 2 * count;
  const double per_event = events > 0 ? 1.0 / double(events) : 0.0;
  std::printf(
      "drain of %ld %s presses (%ld key-hit events, sent in %.1f s): prompt %.2f s after Return, "
      "%.3f ms per event; processor %.3f ms per event",
      count, keysym, events, send_s, settle_s, 1000 * settle_s * per_event, game_cpu * per_event);
  if (wineserver) std::printf(" + wineserver %.3f ms", server_cpu * per_event);
  std::printf("\n");
  std::fflush(stdout);
  command(row, "q", "Q");
  wait_row(25, "Press any key to continue");
  press_ending("Return");
  expect_exit_0(10, "the closing prompt after the drain");
  return 0;
}
