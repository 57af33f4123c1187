// The focus leaves the game window while Alt is down and the release of Alt
// goes elsewhere, as with Alt+Tab: under a window manager, Alt+Tab itself
// (the window manager grabs the keyboard and switches to the other window);
// without one, the focus is moved to the other window while Alt is held and
// Alt is released there. Then the game gets the focus back and a command
// typed at the prompt with Enter must run, in the window as it was: a game
// that still believes Alt held takes the Enter as Alt+Enter, runs nothing
// and goes full screen. The keys are typed as a keyboard types them, to
// whichever window has the focus.
#include "focus_check.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "game_driver.h"

using namespace game_driver;

namespace {

using steady = std::chrono::steady_clock;

bool window_manager_runs() {
  return command_output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
}

// The window that has the keyboard focus, as a decimal id.
unsigned long focused_window() { return std::stoul("0" + command_output("xdotool getwindowfocus 2>/dev/null")); }

bool game_has_focus() {
  const unsigned long focused = focused_window();
  return focused == std::stoul(top_window_id) || focused == std::stoul(window_id);
}

void wait_focus(bool on_game, const std::string& what) {
  const auto until = steady::now() + std::chrono::seconds(10);
  while (game_has_focus() != on_game) {
    if (steady::now() > until) fail("timed out waiting for " + what);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string window_size(const std::string& id) {
  const std::string info = command_output("xwininfo -id " + id + " 2>/dev/null");
  const auto width = info.find("Width: ");
  const auto height = info.find("Height: ");
  if (width == std::string::npos || height == std::string::npos) return "";
  return std::to_string(std::stoi(info.substr(width + 7))) + "x" + std::to_string(std::stoi(info.substr(height + 8)));
}

// Under Wine the X focus set on its window (its windows are not managed,
// and a click alone leaves the focus where it is) and a click that makes it
// Windows' active window; else through the window manager when one runs.
void give_game_the_focus() {
  if (under_wine) {
    xdotool("windowfocus --sync " + top_window_id);
    xdotool("mousemove --window " + window_id + " 320 200 click 1");
  } else if (window_manager_runs()) {
    xdotool("windowactivate --sync " + top_window_id);
  } else {
    xdotool("windowfocus --sync " + top_window_id);
  }
  wait_focus(true, "the focus to come back to the game");
}

}  // namespace

int check_alt_tab(const char* game, const char* other_window) {
  start_game(game);
  give_game_the_focus();
  reach_first_prompt();
  const std::string size_before = window_size(top_window_id);
  const bool alt_tab = window_manager_runs();
  for (int round = 1; round <= 2; ++round) {
    xdotool("keydown Alt_L");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    if (alt_tab) {
      xdotool("key Tab");
    } else {
      xdotool("windowfocus --sync " + std::string(other_window));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    xdotool("keyup Alt_L");
    wait_focus(false, alt_tab ? "Alt+Tab to take the focus away" : "the focus to move away");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    give_game_the_focus();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    wait_prompt(19);
    xdotool("type --delay 40 look");
    wait_row(19, "> LOOK");
    xdotool("key Return");
    wait_row(3, "PRESS ANY KEY...");
    if (window_size(top_window_id) != size_before)
      fail("the window went from " + size_before + " to " + window_size(top_window_id) + " (full screen)");
    xdotool("key Return");
    wait_row(17, arrival_line(room_id::entrance));
    std::printf("round %d: %s with Alt down and back; LOOK and Enter ran LOOK, window %s\n", round,
                alt_tab ? "Alt+Tab" : "focus moved away", size_before.c_str());
  }
  quit_from_first_prompt();
  return 0;
}
