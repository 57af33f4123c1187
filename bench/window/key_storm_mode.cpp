// Random keys through the real window while the game waits for something.
// The keys go through XTEST (xdotool without a target window) to the
// focused game window, in batches piped to one xdotool process.
//
// Each wait takes only keys that keep the game in that wait:
//   - introduction, help screen and closing prompt end with any key that
//     reaches the key-string buffer, so there the storm is made of keys that
//     store nothing: Shift, Ctrl and Alt alone, the lock keys, Pause, the
//     Windows and menu keys, Ctrl with digits and punctuation that give no
//     character, Alt with Escape, Tab and Space, and Alt+Enter (full screen);
//   - command entry takes all of those plus letters, digits, punctuation,
//     function and cursor keys, Ctrl and Alt with letters, Backspace and an
//     occasional Enter, but no letter of a command that leaves the turn
//     loop or opens a screen (END, QUIT, EXIT, Q, HELP, H, LOOK, L,
//     INVENTORY, I all need one of D H I L Q X) and no Ctrl+J, which is
//     Enter too.
// Never sent: Ctrl+Break, Ctrl+Pause, Ctrl+Scroll Lock (they end the game).
// Afterwards the window is brought back from full screen, the screen must
// show what it showed before the storm (or, in entry, a fresh prompt), every
// cell must decode into a glyph in palette colours, and a known command
// (INVENTORY) must work before the game is quit.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_modes.h"
#include "game_driver.h"
#include "runtime/console/pages/palettes.h"

using namespace game_driver;

namespace {

using steady = std::chrono::steady_clock;

enum class storm_wait { introduction, entry, help, closing };

struct weighted_key {
  std::string keysym;
  int weight = 1;
};

// Keys that put nothing into the key-string buffer.
std::vector<weighted_key> quiet_keys() {
  std::vector<weighted_key> keys;
  for (const char* k :
       {"Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L", "Alt_R", "Caps_Lock", "Num_Lock", "Scroll_Lock",
        "Super_L", "Menu", "Pause", "ctrl+Num_Lock", "alt+Escape", "alt+Tab", "alt+space", "ctrl+alt+k", "shift+Alt_L"})
    keys.push_back({k, 3});
  for (const char* k : {"1", "2", "3", "4", "5", "7", "8", "9", "0", "equal", "semicolon", "apostrophe", "grave",
                        "comma", "period", "slash"})
    keys.push_back({std::string("ctrl+") + k, 1});
  keys.push_back({"alt+Return", 1});
  return keys;
}

std::vector<weighted_key> entry_keys() {
  std::vector<weighted_key> keys = quiet_keys();
  const std::string letters = "abcefgjkmnoprstuvwyz";  // no D H I L Q X
  for (char c : letters) {
    keys.push_back({std::string(1, c), 6});
    keys.push_back({std::string("shift+") + c, 1});
    keys.push_back({std::string("alt+") + c, 1});
    if (c != 'j') keys.push_back({std::string("ctrl+") + c, 1});
  }
  for (const char* k : {"space", "BackSpace"}) keys.push_back({k, 20});
  keys.push_back({"Return", 4});
  for (const char* k : {"1",           "5",
                        "9",           "0",
                        "minus",       "equal",
                        "bracketleft", "bracketright",
                        "semicolon",   "apostrophe",
                        "grave",       "backslash",
                        "comma",       "period",
                        "slash",       "shift+1",
                        "shift+2",     "shift+slash",
                        "Tab",         "shift+Tab",
                        "Escape",      "F1",
                        "F5",          "F10",
                        "F11",         "F12",
                        "shift+F3",    "ctrl+F4",
                        "Left",        "Right",
                        "Up",          "Down",
                        "Home",        "End",
                        "Prior",       "Next",
                        "Insert",      "Delete",
                        "KP_7",        "KP_Add",
                        "KP_Delete",   "ctrl+BackSpace",
                        "ctrl+space",  "ctrl+bracketleft"})
    keys.push_back({k, 1});
  return keys;
}

bool parse_wait(const std::string& name, storm_wait* wait) {
  if (name == "introduction") *wait = storm_wait::introduction;
  else if (name == "entry") *wait = storm_wait::entry;
  else if (name == "help") *wait = storm_wait::help;
  else if (name == "closing") *wait = storm_wait::closing;
  else return false;
  return true;
}

// Sends the storm; returns the number of keys sent.
long send_storm(const std::vector<weighted_key>& keys, long count, unsigned seed) {
  std::vector<int> weights;
  for (const weighted_key& k : keys) weights.push_back(k.weight);
  std::mt19937 random(seed);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  FILE* xdotool_input = popen("xdotool - 2>/dev/null", "w");
  if (xdotool_input == nullptr) fail("cannot start xdotool");
  const long batch = 50;
  long sent = 0;
  while (sent < count) {
    std::string line = "key --delay 2";
    for (long i = 0; i < batch && sent < count; ++i, ++sent) line += " " + keys[pick(random)].keysym;
    std::fprintf(xdotool_input, "%s\n", line.c_str());
  }
  // Ends a pause the storm may have left, without storing anything.
  std::fprintf(xdotool_input, "key Shift_L\n");
  if (pclose(xdotool_input) != 0) fail("xdotool failed during the storm");
  return sent;
}

// Full screen steps through five modes; Alt+Enter until the window is back
// at 640 x 400.
void back_to_the_window() {
  for (int step = 0; step <= 5; ++step) {
    std::string error;
    const auto until = steady::now() + std::chrono::seconds(2);
    while (steady::now() < until) {
      if (read_window_screen(window_id, &screen, &error)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    xdotool("key alt+Return");
  }
  fail("the window did not come back from full screen");
}

// Every cell a glyph, in colours of the 16-colour palette.
std::string unclean_cells() {
  std::string report;
  auto in_palette = [](std::uint32_t colour) {
    for (int i = 0; i < 16; ++i)
      if (default_palette_256[i] == colour) return true;
    return false;
  };
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const window_cell& cell = screen.at(row, column);
      if (cell.character == '?' || !in_palette(cell.foreground) || !in_palette(cell.background))
        report += " (" + std::to_string(row) + "," + std::to_string(column) + ")";
    }
  return report;
}

// After the storm in entry: Enter ends the line typed last; then a fresh
// prompt, INVENTORY and back.
int answer_in_entry() {
  xdotool("key Return");
  int row = 0;
  wait_for([&] { return (row = prompt_row_now()) != 0; }, "a prompt after the storm", 600);
  const std::string clean = unclean_cells();
  if (!clean.empty()) fail("cells that do not decode at the prompt:" + clean);
  command(row, "i", "I");
  wait_row(1, "INVENTORY...");
  press("space");
  wait_for([&] { return (row = prompt_row_now()) != 0; }, "the prompt after the inventory");
  return row;
}

}  // namespace

int run_key_storm(const char* game, const char* wait_name, long keys, unsigned seed) {
  storm_wait wait = storm_wait::entry;
  if (!parse_wait(wait_name, &wait)) {
    std::fprintf(stderr, "unknown wait '%s' (introduction, entry, help, closing)\n", wait_name);
    return 2;
  }
  start_game(game);
  xdotool("windowfocus --sync " + top_window_id);
  wait_row(21, "Press any key to Continue...");
  if (wait != storm_wait::introduction) reach_first_prompt();
  if (wait == storm_wait::help) {
    command(19, "h", "H");
    wait_row(1, "HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...");
  } else if (wait == storm_wait::closing) {
    command(19, "q", "Q");
    wait_row(25, "Press any key to continue");
  }
  std::string error;
  if (!read_window_screen(window_id, &screen, &error)) fail("cannot read the window before the storm: " + error);
  const std::string before = screen.dump();

  const auto started = steady::now();
  const long sent = send_storm(wait == storm_wait::entry ? entry_keys() : quiet_keys(), keys, seed);
  const double send_s = std::chrono::duration<double>(steady::now() - started).count();
  if (waitpid(game_pid, nullptr, WNOHANG) != 0) fail("the game ended during the storm");
  back_to_the_window();

  int prompt_row = 19;
  if (wait == storm_wait::entry) {
    prompt_row = answer_in_entry();
  } else {
    wait_for([&] { return screen.dump() == before; }, "the screen of the wait as before the storm");
    const std::string clean = unclean_cells();
    if (!clean.empty()) fail("cells that do not decode:" + clean);
  }
  const double settled_s = std::chrono::duration<double>(steady::now() - started).count();
  const std::string peak = peak_resident_memory();

  // The game answers: out of the wait with a key, then INVENTORY, then quit.
  if (wait == storm_wait::introduction) {
    press("Return");
    wait_row(21, "");
    press("space");
    wait_prompt(19);
  }
  if (wait == storm_wait::help) {
    press("space");
    wait_prompt(19);
  }
  if (wait == storm_wait::introduction || wait == storm_wait::help) {
    command(19, "i", "I");
    wait_row(1, "INVENTORY...");
    press("space");
    wait_prompt(19);
  }
  if (wait != storm_wait::closing) {
    command(prompt_row, "q", "Q");
    wait_row(25, "Press any key to continue");
  }
  press_ending("Return");
  expect_exit_0(10, "the closing prompt after the storm");
  std::printf(
      "storm in %s: %ld keys sent in %.1f s (%.0f keys/s), settled after %.1f s, "
      "answered: yes, screen decoded cleanly, peak RSS:%s\n",
      wait_name, sent, send_s, double(sent) / send_s, settled_s, peak.c_str());
  return 0;
}
