// Tessaline, an episode of Ormsgrave: the game routine.
#pragma once

// Runs the game on the program thread; ends through end_program.
[[noreturn]] void run_game();
