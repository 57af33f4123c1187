// Drives the real game in its window on an X server: starts it, types with
// xdotool, reads the window back as a text screen and waits for texts, so
// that each step waits for the pause it means instead of for a fixed time.
// Shared by the modes of game_window_play.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "game/world.h"
#include "window_screen.h"

namespace game_driver {

extern pid_t game_pid;
extern std::string window_id;      // the 640 x 400 picture
extern std::string top_window_id;  // the window the window manager sees
extern window_screen screen;       // the last screen read
extern bool under_wine;

// Prints the reason and the last screen, kills the game, exits 1.
[[noreturn]] void fail(const std::string& why);
std::string command_output(const std::string& command);

// Starts the game (under Wine for a path ending in .exe) and finds its
// window by the introduction it shows (failing after `seconds`).
// `environment` replaces the process environment when not null.
void start_game(const char* path, char** environment = nullptr, int seconds = 30);

void xdotool(const std::string& arguments);
void press(const std::string& keysym);
// A key that ends the game: its window may be gone before the keys of the
// chord are released, which is no failure here.
void press_ending(const std::string& keysym);
void type(const std::string& text);

// Reads the screen until `holds` is true; fails after `seconds`.
void wait_for(const std::function<bool()>& holds, const std::string& what, int seconds = 30);
void wait_row(int row, const std::string& text);
// The line editor runs: its clock stands on row 2 and nothing is typed.
void wait_prompt(int prompt_row);
// The row of the prompt in whatever room the game is in (a row below the
// room's first line holding only ">", with the clock on row 2), or 0.
int prompt_row_now();
// Waits for the prompt, types `text`, waits for its echo, presses Enter.
void command(int prompt_row, const std::string& text, const std::string& echo);

// A field of the game's /proc status, the text after "name:" (empty when
// the process is gone).
std::string game_status_field(const std::string& name);
// The game's VmHWM line from /proc (empty when the process is gone).
std::string peak_resident_memory();

// Waits up to `seconds` for the game to end; fails unless with exit code 0.
void expect_exit_0(int seconds, const std::string& after);

// Processor time (user and system) a process has used so far, in
// milliseconds; 0 when it is gone.
double cpu_ms(pid_t pid);
// The wineserver of the Wine prefix in $WINEPREFIX; 0 when there is none.
pid_t our_wineserver();
// The first line of the room's description, from the game's own table: row
// 17 reads it while the detective is in the room.
std::string arrival_line(room_id room);

// From the introduction to the first turn's prompt (row 19 of room 1).
void reach_first_prompt();
void quit_from_first_prompt();

}  // namespace game_driver
