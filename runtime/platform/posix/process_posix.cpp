// Threads, process facts and arithmetic faults on POSIX.
//
// SIGFPE: the signal handler only wakes a watcher thread (sem_post is
// async-signal-safe) and holds the faulting thread for good; the watcher
// runs the runtime's handler, which shows its box and ends the process.
// Returning from the signal would run the faulting instruction again.
#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "runtime/platform/platform.h"

namespace {

std::atomic<void (*)()> fault_handler{nullptr};
sem_t fault_semaphore;
std::once_flag fault_watcher_started;

void fault_watcher() {
  while (sem_wait(&fault_semaphore) != 0) {
  }
  if (auto handler = fault_handler.load()) handler();
  std::_Exit(0);
}

void on_sigfpe(int) {
  sem_post(&fault_semaphore);
  for (;;) pause();
}

}  // namespace

namespace platform {

void start_thread(void (*entry)()) { std::thread(entry).detach(); }

std::string executable_path() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  return {buffer, static_cast<std::size_t>(n)};
}

bool change_directory(const std::string& path) { return chdir(path.c_str()) == 0; }

void install_arithmetic_fault_handler(void (*handler)()) {
  fault_handler.store(handler);
  std::call_once(fault_watcher_started, [] {
    sem_init(&fault_semaphore, 0, 0);
    std::thread(fault_watcher).detach();
  });
  struct sigaction action {};
  action.sa_handler = on_sigfpe;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}

}  // namespace platform
