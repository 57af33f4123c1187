// One way out of the game, driven by reading the screen: every key is
// pressed only once the pause it is meant for shows its text. Prints
//   way-out <way> <milliseconds> exit <code>
// with the time from the last key (or the close message) to the end of the
// process. Ways:
//   close             the close button at the first prompt
//   quit, exit        Q or EXIT, then a key at the closing prompt
//   ctrl_break        Ctrl+Break (Ctrl+Pause) at the first prompt
//   ctrl_scroll_lock  Ctrl+Scroll Lock at the first prompt
//   win_by_evidence   PRESENT EVIDENCE to Ben, both pages of the ending,
//                     then the closing prompt
//   win_by_wall       the crowbar on the false wall, likewise
//   brute             the crowbar on the butler, its page, the closing prompt
//   time_out          the game's clock jumped past the deadline with
//                     libfaketime (the path in $LIBFAKETIME, or Debian's), then
//                     the closing prompt; exit code 77 when the library is
//                     missing
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_modes.h"
#include "faked_clock.h"
#include "game_driver.h"

using namespace game_driver;

namespace {

using steady = std::chrono::steady_clock;

struct move {
  const char* typed;                // upper case, so that it is also the echo
  room_id arrival = room_id::none;  // the room afterwards; none when the room stays
};

using enum room_id;

const std::vector<move> to_the_crowbar = {
    {"N", butlers_hall}, {"E", great_hall}, {"E", kitchen}, {"E", dining_room}, {"S", long_hallway}, {"TAKE CROWBAR"},
};

void play(const std::vector<move>& moves) {
  for (const move& m : moves) {
    int row = 0;
    wait_for([&] { return (row = prompt_row_now()) != 0; }, std::string("the prompt for ") + m.typed);
    type(m.typed);
    wait_row(row, std::string("> ") + m.typed);
    press("Return");
    if (m.arrival != none) wait_row(17, arrival_line(m.arrival));
  }
}

void winning_pages() {
  wait_row(13, "-Well, it was the Butler.-");
  press("Return");
  wait_row(17, "Ormsgrave Episode 12: Corvenmoor");
  press("Return");
}

}  // namespace

int run_way_out(const char* game, const char* way_name, const char* send_close) {
  const std::string way = way_name;
  const char* const known[] = {"close",           "quit",        "exit",  "ctrl_break", "ctrl_scroll_lock",
                               "win_by_evidence", "win_by_wall", "brute", "time_out"};
  bool is_known = false;
  for (const char* k : known) is_known = is_known || way == k;
  if (!is_known) {
    std::fprintf(stderr, "unknown way out '%s'\n", way_name);
    return 2;
  }

  std::string offset_file;
  std::vector<std::string> variables;
  std::vector<char*> environment;
  if (way == "time_out") {
    char path[] = "/tmp/tessaline-clock-offset-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) fail("cannot create the clock offset file");
    close(fd);
    offset_file = path;
    write_offset(offset_file, "+0");
    variables = faked_time_environment(offset_file);
    if (variables.empty()) {
      std::remove(offset_file.c_str());
      std::printf("way-out time_out skipped: no libfaketime\n");
      return 77;
    }
    for (std::string& v : variables) environment.push_back(v.data());
    environment.push_back(nullptr);
  }
  start_game(game, environment.empty() ? nullptr : environment.data());
  reach_first_prompt();

  auto last_action = steady::now();
  auto mark = [&] { last_action = steady::now(); };
  if (way == "close") {
    mark();
    if (std::system((std::string(send_close) + " " + top_window_id).c_str()) != 0) fail("send_close failed");
  } else if (way == "ctrl_break" || way == "ctrl_scroll_lock") {
    mark();
    press_ending(way == "ctrl_break" ? "ctrl+Pause" : "ctrl+Scroll_Lock");
  } else {
    if (way == "quit") play({{"Q"}});
    if (way == "exit") play({{"EXIT"}});
    if (way == "win_by_evidence") {
      play({{"N", butlers_hall},
            {"E", great_hall},
            {"E", kitchen},
            {"E", dining_room},
            {"S", long_hallway},
            {"S", gallery},
            {"S", reception_room},
            {"PRESENT EVIDENCE"}});
      winning_pages();
    }
    if (way == "win_by_wall") {
      play(to_the_crowbar);
      play({{"N", dining_room},
            {"W", kitchen},
            {"W", great_hall},
            {"N", echoing_passage},
            {"N", library},
            {"E", lavender_room},
            {"N", dead_end},
            {"USE CROWBAR ON WALL"}});
      winning_pages();
    }
    if (way == "brute") {
      play(to_the_crowbar);
      play({{"N", dining_room}, {"W", kitchen}, {"W", great_hall}, {"W", butlers_hall}, {"USE CROWBAR ON BUTLER"}});
      wait_for([] { return screen.row_text(1).rfind("What were you thinking?", 0) == 0; }, "the brute ending");
      press("Return");
    }
    if (way == "time_out") {
      write_offset(offset_file, "+1800");  // the whole countdown at once
      wait_for([] { return screen.row_text(1).rfind("You find yourself puzzled", 0) == 0; }, "the time-out ending");
    }
    wait_row(25, "Press any key to continue");
    mark();
    press_ending("Return");
  }

  int status = 0;
  const auto until = last_action + std::chrono::seconds(10);
  pid_t ended = 0;
  while ((ended = waitpid(game_pid, &status, WNOHANG)) == 0 && steady::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const double ms = std::chrono::duration<double, std::milli>(steady::now() - last_action).count();
  if (!offset_file.empty()) std::remove(offset_file.c_str());
  if (ended == 0) fail("the game was still running 10 s after the last action (" + way + ")");
  game_pid = 0;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("way-out %s %.0f exit %d\n", way_name, ms, code);
  return code == 0 ? 0 : 1;
}
