#include "runtime/base/program_thread.h"

#include "runtime/base/control.h"
#include "runtime/platform/platform.h"

namespace {
thread_local bool on_program_thread = false;
}  // namespace

void mark_program_thread() { on_program_thread = true; }

program_box_scope::program_box_scope(program_box kind) : marked_(on_program_thread) {
  open_message_boxes.fetch_add(1);
  if (marked_) program_thread_box.store(kind);
}

program_box_scope::~program_box_scope() {
  if (marked_) program_thread_box.store(program_box::none);
  open_message_boxes.fetch_sub(1);
}

void park_program_thread() {
  stopped_threads.fetch_or(stopped_program_thread_parked);
  // A parked thread wakes only to see the stop request; 16 ms, one redraw
  // period, is soon enough for the exit sequence and costs nothing.
  while (stop_requested.load() == 0) platform::sleep_ms(16);
  for (;;) platform::sleep_ms(16);
}
