// Process start-up, the worker threads and the exit sequence.
//
// runtime_main prepares the runtime's state, creates the text screen, starts
// the program thread (which runs the given routine) and the display thread,
// then turns the initial thread into the window thread running the window's
// event loop. The display thread owns the orderly end: when the program
// ends, the close button is pressed or Ctrl+Break is typed, it sets
// stop_requested, waits for the program thread to park and ends the process
// with exit_code.
#pragma once

#include <span>
#include <string>

#include "runtime/platform/platform.h"

using program_routine = void (*)();

// The title runtime_main gives the window, by which the window tests find
// it (tests/window/common/window_test_lib.sh, tied by a test).
inline constexpr const char* window_title = "Untitled";

// Starts everything and runs the event loop; returns only with 1 when the
// display mode is not available (the caller returns it from main). The
// window shows window_icons, when given, as its icon; the runtime's own
// messages begin with program_name (a text that lives as long as the
// process).
int runtime_main(int argc, char** argv, program_routine program,
                 std::span<const platform::icon_image> window_icons = {}, const char* program_name = "program");

// The arguments after the program name joined by single spaces.
const std::string& command_line();

// Pieces of start-up, exposed for tests.
// Joins argv[1..] with single spaces.
std::string join_arguments(int argc, char** argv);
// The folder part of a path: cut at the last '\\', '/' or ':' (a ':' is kept,
// so a bare drive stays a drive). "" when the path has no folder part.
std::string folder_of(const std::string& path);
// Cuts a chaining hand-over tag from the end of a command line; true when it
// was there.
bool strip_chain_handover(std::string* command_line);
