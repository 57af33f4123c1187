/*
 * Answers an information option on standard output, or else hands the game routine and its icons
 * to the runtime.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/game_icon.h"
#include "game/info_options.h"
#include "runtime/frame/startup.h"

int main(int argc, char** argv) {
  // --help and --version are answered before the runtime starts anything.
  const info_option option = find_info_option(argc, argv);
  if (option != info_option::none) {
    std::fputs(info_text(option).c_str(), stdout);
    // fputs may only fill the buffer, so an error such as a full disk can first show here.
    if (std::fflush(stdout) != 0) {
      std::fprintf(stderr, "%s: cannot write to standard output: %s\n", game_program_name, std::strerror(errno));
      return 1;
    }
    return 0;
  }
  return runtime_main(
      argc, argv, [] { run_game(); }, game_window_icons(), game_program_name);
}
