// The timing trace, off unless the environment names its file: one line per
// moment, written and flushed at once so that a script can read the file
// while the program runs and nothing is lost when the process is killed.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "runtime/platform/platform.h"

namespace {

std::FILE* open_trace_file() {
  const char* path = std::getenv("TESSALINE_TIMING_TRACE");
  if (path == nullptr || *path == '\0') return nullptr;
  return std::fopen(path, "w");
}

}  // namespace

namespace platform {

void trace_moment(const char* event, std::int64_t id) {
  // Opened by the first call, on whichever thread makes it; a trace that is
  // off costs the check of the initialised static and a null test.
  static std::FILE* const file = open_trace_file();
  if (file == nullptr) return;
  // steady_clock is the machine's monotonic clock (CLOCK_MONOTONIC on Linux).
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const long long time_us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
  // stdio locks the stream for each call, so lines from two threads never mix.
  std::fprintf(file, "%s %lld %lld\n", event, static_cast<long long>(id), time_us);
  std::fflush(file);
}

}  // namespace platform
