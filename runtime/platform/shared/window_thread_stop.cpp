#include "runtime/platform/shared/window_thread_stop.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/platform/platform.h"

namespace platform_shared {
namespace {
std::atomic<bool> loop_running{false}, stop_requested{false}, loop_stopped{false};
// Set once the window thread starts connecting to the window system.
std::atomic<bool> window_started{false};
std::atomic<std::thread::id> window_thread{};
// How long an exit from another thread waits for a window thread that is
// still setting up (connecting, loading the GL driver) to reach its loop.
constexpr int start_wait_limit_ms = 5000;
}  // namespace

void window_thread_starting() {
  window_thread.store(std::this_thread::get_id());
  window_started.store(true);
}

void window_loop_started() {
  window_thread.store(std::this_thread::get_id());
  window_started.store(true);
  loop_running.store(true);
}

void window_loop_check_stop() {
  if (!stop_requested.load()) return;
  loop_stopped.store(true);
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

void stop_window_thread() {
  if (!window_started.load() || std::this_thread::get_id() == window_thread.load()) return;
  // A window thread still setting up uses its connection and the GL driver
  // as much as the loop does: wait until it reaches the loop.
  for (int waited = 0; waited < start_wait_limit_ms && !loop_running.load(); ++waited) platform::sleep_ms(1);
  if (!loop_running.load()) return;
  stop_requested.store(true);
  platform::window_wake_to_draw();  // the loop may be resting until its next event
  for (int waited = 0; waited < 500 && !loop_stopped.load(); ++waited) platform::sleep_ms(1);
}

}  // namespace platform_shared

namespace platform {

// Both window systems end the process the same way: hold the window thread,
// then exit with the static destructors.
void exit_process(int exit_code) {
  platform_shared::stop_window_thread();
  std::exit(exit_code);
}

}  // namespace platform
