// Process start-up, the worker threads and the exit sequence.
//
// runtime_main prepares the runtime's state, creates the text screen, starts
// the program thread (which runs the given routine), the timer-event thread
// and the display thread, then turns the initial thread into the window
// thread running the window's event loop. The display thread owns the orderly
// end: when the program ends, the close button is pressed or Ctrl+Break is
// typed, it sets stop_requested, waits for the other workers to acknowledge
// and ends the process with exit_code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using program_routine = void (*)();

// Starts everything and runs the event loop; returns only with 1 when the
// display mode is not available (the caller returns it from main).
int runtime_main(int argc, char** argv, program_routine program);

// Program thread only: marks the thread parked and sleeps for ever.
[[noreturn]] void park_program_thread();
// A message box "Alert" with the text and an OK button.
void show_alert(const char* text);

// The arguments after the program name joined by single spaces.
const std::string& command_line();

// Static arena for variables that outlive a statement; error 504 when full.
void* alloc_static(std::size_t size);

// Pieces of start-up, exposed for tests.
void init_static_arena();
// Joins argv[1..] with single spaces.
std::string join_arguments(int argc, char** argv);
// The folder part of a path: cut at the last '\\', '/' or ':' (a ':' is kept,
// so a bare drive stays a drive). "" when the path has no folder part.
std::string folder_of(const std::string& path);
// Cuts a chaining hand-over tag from the end of a command line; true when it
// was there.
bool strip_chain_handover(std::string* command_line);

// Scope records from the pool (kind 3 routine, 4 array, 1 owns a block).
struct scope_record {
  std::uint64_t serial = 0;
  std::int32_t kind = 0;
  void* owned_block = nullptr;
};
scope_record* acquire_scope_record();
void release_scope_record(scope_record* record);
