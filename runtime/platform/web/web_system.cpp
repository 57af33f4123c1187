// The process in the browser: threads are pthreads from the pool that
// Emscripten creates before main, waits on a word are the futex calls of
// WebAssembly's shared memory, and the end of the process runs on the main
// thread, where the page shows the exit code.
//
// The browser's main thread is the window thread and must never block: a
// futex wait there would spin. Every wait of the runtime happens on the
// worker threads.
#include <emscripten.h>
#include <emscripten/threading.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cmath>

#include "runtime/platform/platform.h"
#include "runtime/platform/web/web_shared.h"

extern "C" {
// web_library.js: runs entry() and returns 1 when WebAssembly trapped on an
// integer division by zero (or the overflow of the same instruction) in it,
// with the thread's stack put back; other faults go on as they were.
int web_call_catching_arithmetic_trap(void (*entry)());
// web_library.js, main thread: the page takes its boxes and keys away.
void web_note_exit(int exit_code);
// web_library.js, main thread: web_note_exit, then the end of the runtime
// (Module.onExit, the workers terminated), from a call queued by a worker.
void web_end_from_queued_call(int exit_code);
}

namespace {

std::int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::int64_t process_start_ns() {
  static const std::int64_t start = monotonic_ns();
  return start;
}
[[maybe_unused]] const std::int64_t anchor_at_start = process_start_ns();

std::atomic<void (*)()> fault_handler{nullptr};

// Each worker runs its entry under the trap catcher: a trap ends the
// entry's stack in JavaScript, so the thread is out of the program for
// good; the handler then runs on it (it shows its box and ends the process).
void* run_worker(void* argument) {
  auto entry = reinterpret_cast<void (*)()>(argument);
  if (web_call_catching_arithmetic_trap(entry) != 0) {
    if (auto handler = fault_handler.load()) handler();
    platform::exit_process(0);
  }
  return nullptr;
}

std::atomic<int> ending_code{0};

void end_from_queued_call() { web_end_from_queued_call(ending_code.load()); }

}  // namespace

namespace platform {

std::int64_t clock_ms() { return (monotonic_ns() - process_start_ns()) / 1'000'000; }

void sleep_ms(int delay_ms) {
  // A zero sleep rests a millisecond, as on the other platforms, so that
  // polling loops stay cheap. Never called on the main thread.
  const int ms = delay_ms > 0 ? delay_ms : 1;
  const timespec rest{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000};
  nanosleep(&rest, nullptr);
}

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

void wait_while_word_is(const std::atomic<std::uint32_t>& word, std::uint32_t expected, int timeout_ms) {
  if (word.load() != expected) return;
  // The futex wait compares the word again before it sleeps, so a wake
  // between the load and the sleep is not lost.
  emscripten_futex_wait(const_cast<std::atomic<std::uint32_t>*>(&word), expected,
                        timeout_ms > 0 ? timeout_ms : 0);
}

void wake_word_waiters(const std::atomic<std::uint32_t>& word) {
  emscripten_futex_wake(const_cast<std::atomic<std::uint32_t>*>(&word), INT32_MAX);
}

void start_thread(void (*entry)()) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  pthread_create(&thread, &attributes, run_worker, reinterpret_cast<void*>(entry));
  pthread_attr_destroy(&attributes);
}

// A page has no executable file; its files lie in the current folder of
// Emscripten's file system, which the game never reads.
std::string executable_path() { return ""; }

bool change_directory(const std::string& path) { return chdir(path.c_str()) == 0; }

void exit_process(int exit_code) {
  if (emscripten_is_main_runtime_thread()) {
    web_note_exit(exit_code);
    emscripten_force_exit(exit_code);
  }
  ending_code.store(exit_code);
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, end_from_queued_call);
  // The main thread ends the runtime, and every worker with it.
  std::atomic<std::uint32_t> never{0};
  for (;;) emscripten_futex_wait(&never, 0, INFINITY);
}

void install_arithmetic_fault_handler(void (*handler)()) { fault_handler.store(handler); }

}  // namespace platform
