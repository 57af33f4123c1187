// Threads and process facts in the browser (Emscripten); the clock, sleeps
// and waits on a word are POSIX's (runtime/platform/posix/).
//
// Threads are pthreads from the pool that Emscripten creates before main.
// WebAssembly has no arithmetic-fault signal: an integer division by zero
// traps, and the trap unwinds the thread's stack into JavaScript. Each
// worker therefore runs its entry under a catcher
// (web_system_library.js); a trap ends the entry for good, and the
// runtime's handler then runs on that thread (it shows its box and ends the
// process).
#include <pthread.h>
#include <unistd.h>

#include <atomic>

#include "runtime/platform/platform.h"

extern "C" {
// web_system_library.js: runs entry() and returns 1 when WebAssembly trapped
// on an integer division by zero (or the overflow of the same instruction)
// in it, with the thread's stack put back; other faults go on as they were.
int web_call_catching_arithmetic_trap(void (*entry)());
}

namespace {

std::atomic<void (*)()> fault_handler{nullptr};

void* run_worker(void* argument) {
  auto entry = reinterpret_cast<void (*)()>(argument);
  if (web_call_catching_arithmetic_trap(entry) != 0) {
    if (auto handler = fault_handler.load()) handler();
    platform::exit_process(0);
  }
  return nullptr;
}

}  // namespace

namespace platform {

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

void install_arithmetic_fault_handler(void (*handler)()) { fault_handler.store(handler); }

}  // namespace platform
