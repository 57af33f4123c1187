/*
 * Builds an environment that preloads libfaketime and points it at an offset file, and rewrites
 * that file to move the clock of a program started with it. Both functions need the same path.
 */
#include "faked_clock.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "game_driver.h"

extern char** environ;

std::vector<std::string> faked_time_environment(const std::string& offset_file) {
  const char* configured = std::getenv("LIBFAKETIME");
  const std::string library = configured ? configured : "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";
  // Checked here because the dynamic loader only warns about a missing preload and runs the
  // program with its clock unmoved.
  if (access(library.c_str(), R_OK) != 0) return {};
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) variables.emplace_back(*v);
  variables.push_back("LD_PRELOAD=" + library);
  variables.push_back("FAKETIME_TIMESTAMP_FILE=" + offset_file);
  variables.push_back("FAKETIME_CACHE_DURATION=1");
  return variables;
}

void write_offset(const std::string& path, const char* offset) {
  std::ofstream file(path, std::ios::trunc);
  file << offset << "\n";
  if (!file) game_driver::fail("cannot write " + path);
}
