// One way out of the game in one of its waits: the game must end with exit
// code 0 within 10 s.
//   ways:  close (the close button, by SEND_CLOSE), alt_f4, ctrl_break
//          (Ctrl+Pause), ctrl_scroll_lock
//   waits: introduction (its press-any-key pause), entry (the first turn's
//          command entry), help (the help screen's pause), closing (the
//          closing prompt)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_driver.h"
#include "way_out_check.h"

using namespace game_driver;

int check_way_out(const char* game, const std::string& way, const std::string& wait, const char* send_close) {
  const bool known_way = way == "close" || way == "alt_f4" || way == "ctrl_break" || way == "ctrl_scroll_lock";
  const bool known_wait = wait == "introduction" || wait == "entry" || wait == "help" || wait == "closing";
  if (!known_way || !known_wait) {
    std::fprintf(stderr, "unknown way '%s' or wait '%s'\n", way.c_str(), wait.c_str());
    return 2;
  }
  start_game(game);
  if (under_wine) xdotool("mousemove --window " + window_id + " 320 200 click 1");
  wait_row(21, "Press any key to Continue...");
  if (wait != "introduction") reach_first_prompt();
  if (wait == "help") {
    command(19, "h", "H");
    wait_row(1, "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...");
  } else if (wait == "closing") {
    command(19, "q", "Q");
    wait_row(25, "Press any key to continue");
  }
  if (way == "close") {
    if (std::system((std::string(send_close) + " " + top_window_id).c_str()) != 0) fail("send_close failed");
  } else {
    press_ending(way == "alt_f4" ? "alt+F4" : way == "ctrl_break" ? "ctrl+Pause" : "ctrl+Scroll_Lock");
  }
  expect_exit_0(10, way + " in the " + wait + " wait");
  return 0;
}
