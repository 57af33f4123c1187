// The end of the program in the page. Its closing prompt is told to the
// page, which says in its status that the game is at its end. The process
// ends on the browser's main thread, which takes the boxes and keys away,
// ends the runtime (every worker terminated, Module.onExit) and lets the
// page say that the game is over.
// A worker that asks queues the end to the main thread and waits there.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <atomic>
#include <cmath>

#include "runtime/platform/platform.h"

extern "C" {
// web_library.js, main thread: the page takes its boxes and keys away.
void web_note_exit(int exit_code);
// web_library.js, main thread: web_note_exit, then the end of the runtime,
// from a call queued by a worker.
void web_end_from_queued_call(int exit_code);
// web_library.js, main thread: the page says that the program's end is on
// screen.
void web_note_closing_prompt();
}

namespace {

std::atomic<int> ending_code{0};

void end_from_queued_call() { web_end_from_queued_call(ending_code.load()); }

void note_closing_prompt() { web_note_closing_prompt(); }

}  // namespace

namespace platform {

void window_note_closing_prompt() {
  if (emscripten_is_main_runtime_thread()) {
    web_note_closing_prompt();
    return;
  }
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, note_closing_prompt);
}

void exit_process(int exit_code) {
  if (emscripten_is_main_runtime_thread()) {
    web_note_exit(exit_code);
    emscripten_force_exit(exit_code);
  }
  ending_code.store(exit_code);
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, end_from_queued_call);
  std::atomic<std::uint32_t> never{0};
  for (;;) emscripten_futex_wait(&never, 0, INFINITY);
}

}  // namespace platform
