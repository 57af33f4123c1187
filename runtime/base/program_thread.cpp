#include "runtime/base/program_thread.h"

#include "runtime/base/control.h"
#include "runtime/platform/platform.h"

void park_program_thread() {
  stopped_threads.fetch_or(stopped_program_thread_parked);
  // A parked thread wakes only to see the stop request; 16 ms, one redraw
  // period, is soon enough for the exit sequence and costs nothing.
  while (stop_requested.load() == 0) platform::sleep_ms(16);
  for (;;) platform::sleep_ms(16);
}
