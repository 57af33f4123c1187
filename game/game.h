// Tessaline, an episode of Ormsgrave: the game routine.
#pragma once

// The program's name, which its messages begin with ("tessaline: ...").
inline constexpr const char* game_program_name = "tessaline";

// Runs the game on the program thread; ends through end_program.
[[noreturn]] void run_game();
