#include "runtime/platform/shared/window_thread_stop.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "runtime/platform/platform.h"

namespace platform_shared {
namespace {
std::atomic<bool> loop_running{false}, stop_requested{false}, loop_stopped{false};
std::atomic<std::thread::id> window_thread{};
}  // namespace

void window_loop_started() {
  window_thread.store(std::this_thread::get_id());
  loop_running.store(true);
}

void window_loop_check_stop() {
  if (!stop_requested.load()) return;
  loop_stopped.store(true);
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

void stop_window_thread() {
  if (!loop_running.load() || std::this_thread::get_id() == window_thread.load()) return;
  stop_requested.store(true);
  for (int waited = 0; waited < 500 && !loop_stopped.load(); ++waited) platform::sleep_ms(1);
}

}  // namespace platform_shared
