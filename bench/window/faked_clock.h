// A game whose clock libfaketime moves: the offset in a file that the game
// reads again about every second ("+1800" moves it half an hour on, "-600"
// ten minutes back). Shared by the measuring modes that need the game's
// clock moved.
#pragma once

#include <string>
#include <vector>

// The environment (this process's, plus libfaketime's variables) of a game
// whose clock follows the offset in `offset_file`; empty when the library
// is missing (the path in $LIBFAKETIME, or Debian's).
std::vector<std::string> faked_time_environment(const std::string& offset_file);
// Writes the offset into the file; ends the run through the driver's fail
// when it cannot.
void write_offset(const std::string& path, const char* offset);
