// Plays the real game in its window on an X server: starts the executable,
// types with xdotool, reads the window back through xwd captures decoded
// into characters and colours, walks from the opening to the winning
// ending and the closing prompt, and checks the exit code 0. Prints the
// game's peak resident memory on the way out.
//   game_window_play <tessaline>
// A Windows build (a path ending in .exe) is started under Wine; its game
// area is the 640 x 400 child of Wine's top-level window, and keys reach it
// after a click into it, as typed keys to the focused window.
// Other checks, each from the first turn's prompt:
//   --capture DIR      writes the opening page's pixels (DIR/opening.argb,
//                      640 x 400 x 4 bytes) and the first turn's screen as
//                      cells (DIR/first_turn.cells), then quits
//   --capture-win DIR  writes the opening, the first turn and the winning
//                      ending's first page as cells (DIR/opening.cells,
//                      first_turn.cells, winning.cells) on the way to the
//                      winning ending (the terminal's screens are compared
//                      with them)
//   --close SEND_CLOSE presses the close button with the given program; the
//                      game must end with exit code 0
//   --pause-break      Pause holds the clock until the next key; Ctrl+Break
//                      then ends the game with exit code 0
//   --one-turn         the clock steps at the prompt, one command (north),
//                      then Ctrl+Break ends the game
//                      with exit code 0 (the slow display's test: the game
//                      may take a minute to show its window)
//   --alt-f4           Alt+F4 ends the game with exit code 0, as the close
//                      button does (a Windows build: on X11 the window
//                      manager, not the game, owns Alt+F4)
//   --way-out WAY WAIT SEND_CLOSE
//                      one way out (close, alt_f4, ctrl_break,
//                      ctrl_scroll_lock) in one wait (introduction, entry,
//                      help, closing) ends the game with exit code 0
//                      (way_out_check.cpp)
//   --alt-tab OTHER    the focus leaves the game with Alt down (Alt+Tab
//                      under a window manager, else to the window OTHER)
//                      and comes back: LOOK and Enter run LOOK, twice
//                      (focus_check.cpp)
// The walk to the winning ending is the headless script's
// (tests/game/scripts/win_by_evidence.play, played by window_script.cpp).
// The measuring modes (key storms, ways out, key latency) are in
// bench/window/game_window_bench.cpp.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "focus_check.h"
#include "game/texts.h"
#include "game_driver.h"
#include "runtime/console/pages/palettes.h"
#include "support/xwd_capture.h"
#include "way_out_check.h"
#include "window_script.h"

using namespace game_driver;

namespace {

using steady = std::chrono::steady_clock;

void write_file(const std::string& path, const void* data, std::size_t size) {
  std::ofstream file(path, std::ios::binary);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!file) fail("cannot write " + path);
}

void write_cells(const std::string& path) {
  const std::string text = cells_text(screen);
  write_file(path, text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 3 ? argv[2] : "";
  if (mode == "--way-out" && argc == 6) return check_way_out(argv[1], argv[3], argv[4], argv[5]);
  if (mode == "--alt-tab" && argc == 4) return check_alt_tab(argv[1], argv[3]);
  const bool known = argc == 2 ||
                     (argc == 3 && (mode == "--pause-break" || mode == "--alt-f4" || mode == "--one-turn")) ||
                     (argc == 4 && (mode == "--capture" || mode == "--capture-win" || mode == "--close"));
  if (!known) {
    std::fprintf(stderr,
                 "usage: game_window_play <tessaline> [--capture DIR | --capture-win DIR | --close SEND_CLOSE | "
                 "--pause-break | --one-turn | --alt-f4 | --way-out WAY WAIT SEND_CLOSE | --alt-tab OTHER]\n");
    return 2;
  }
  start_game(argv[1], nullptr, mode == "--one-turn" ? 60 : 30);
  if (under_wine) {
    xdotool("mousemove --window " + window_id + " 320 200 click 1");
  } else {
    // The game's icon at 16, 32 and 48 pixels (each image: width, height, pixels).
    const std::string icon = command_output("xprop -id " + window_id + " -f _NET_WM_ICON 32c _NET_WM_ICON");
    for (const char* size : {"= 16, 16, ", ", 32, 32, ", ", 48, 48, "})
      if (icon.find(size) == std::string::npos) fail(std::string("the window's icon lacks the size '") + size + "'");
  }

  wait_row(21, "Press any key to Continue...");
  wait_row(3, intro_arrival_text.front());
  if (mode == "--capture-win") write_cells(std::string(argv[3]) + "/opening.cells");
  if (mode == "--capture") {
    xwd_image opening;
    std::string error;
    if (!capture_window(window_id, &opening, &error)) fail("cannot capture the opening: " + error);
    write_file(std::string(argv[3]) + "/opening.argb", opening.pixels.data(), opening.pixels.size() * 4);
  }
  press("Return");
  wait_row(21, "");
  press("space");
  wait_row(17, arrival_line(room_id::entrance));
  const std::uint32_t dark_grey = default_palette_256[8];
  if (screen.at(17, 1).foreground != dark_grey) fail("the room text is not dark grey");
  if (mode == "--capture-win") {
    wait_prompt(19);
    write_cells(std::string(argv[3]) + "/first_turn.cells");
  }
  if (mode == "--capture") {
    wait_prompt(19);
    write_cells(std::string(argv[3]) + "/first_turn.cells");
    quit_from_first_prompt();
    return 0;
  }
  if (mode == "--close") {
    wait_prompt(19);
    if (std::system((std::string(argv[3]) + " " + top_window_id).c_str()) != 0) fail("send_close failed");
    expect_exit_0(10, "the close button");
    return 0;
  }
  if (mode == "--one-turn") {
    wait_prompt(19);
    const std::string clock_at_prompt = screen.row_text(2);
    wait_for([&] { return screen.row_text(2) != clock_at_prompt; }, "the clock on row 2 to step");
    command(19, "n", "N");
    wait_row(17, arrival_line(room_id::butlers_hall));
    press_ending("ctrl+Pause");
    expect_exit_0(30, "Ctrl+Break after a turn");
    return 0;
  }
  if (mode == "--alt-f4") {
    wait_prompt(19);
    press_ending("alt+F4");
    expect_exit_0(10, "Alt+F4");
    return 0;
  }
  if (mode == "--pause-break") {
    wait_prompt(19);
    press("Pause");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string error;
    if (!read_window_screen(window_id, &screen, &error)) fail("cannot capture the window: " + error);
    const std::string paused_clock = screen.row_text(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    wait_row(2, paused_clock);  // the clock stands still while paused
    press("space");             // ends the pause (and is not typed)
    wait_for([&] { return screen.row_text(2) != paused_clock; }, "the clock to run again after the pause");
    wait_row(19, ">");
    press_ending("ctrl+Pause");
    expect_exit_0(10, "Ctrl+Break");
    return 0;
  }
  // From the first turn to the winning ending, as the headless script
  // plays it; at the winning page its colours, at the closing prompt the
  // game's peak memory.
  const char* const winning_script = WINNING_SCRIPT;
  play_script script;
  if (!load_play_script(winning_script, "", &script)) fail(std::string("cannot read ") + winning_script);
  play_in_window(script, [&](const play_step& step) {
    if (step.kind == step_kind::expect_text && step.text == "winning first page") {
      if (screen.at(1, 1).foreground != default_palette_256[14] || screen.at(1, 1).background != default_palette_256[1])
        fail("the winning ending is not yellow on blue");
      if (mode == "--capture-win") write_cells(std::string(argv[3]) + "/winning.cells");
    }
    if (step.kind == step_kind::expect_row && step.number == 25)
      std::printf("peak resident memory of the game:%s\n", peak_resident_memory().c_str());
  });
  std::printf("played from the opening to the winning ending; exit code 0\n");
  return 0;
}
