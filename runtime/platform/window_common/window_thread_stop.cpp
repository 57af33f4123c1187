#include "runtime/platform/window_common/window_thread_stop.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "runtime/platform/platform.h"

namespace window_common {
namespace {
std::atomic<bool> loop_running{false}, stop_requested{false}, loop_stopped{false};
// Set once the window thread starts connecting to the window system.
std::atomic<bool> window_started{false};
std::atomic<std::thread::id> window_thread{};
// How long an exit from another thread waits for a window thread that is
// still setting up (connecting, loading the GL driver) to reach its loop.
constexpr int start_wait_limit_ms = 5000;
// How long it waits for the loop to reach its stop.
constexpr int stop_wait_limit_ms = 500;
// How long either wait goes on while the display answers.
constexpr int answering_wait_limit_ms = 60000;
std::atomic<bool (*)()> display_answer_check{nullptr};

// Waits until the flag is set: limit_ms, and then as long again each time
// the display is found still answering, up to answering_wait_limit_ms in
// all. False when it gave up.
bool wait_for_flag(const std::atomic<bool>& flag, int limit_ms) {
  const std::int64_t start_ms = platform::clock_ms();
  std::int64_t give_up_ms = start_ms + limit_ms;
  while (!flag.load()) {
    if (platform::clock_ms() >= give_up_ms) {
      bool (*const answers)() = display_answer_check.load();
      if (answers == nullptr || platform::clock_ms() - start_ms >= answering_wait_limit_ms || !answers())
        return flag.load();
      give_up_ms = platform::clock_ms() + limit_ms;
    }
    platform::sleep_ms(1);
  }
  return true;
}
}  // namespace

void set_display_answer_check(bool (*display_answers)()) { display_answer_check.store(display_answers); }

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
  if (!wait_for_flag(loop_running, start_wait_limit_ms)) return;
  stop_requested.store(true);
  platform::window_wake_to_draw();  // the loop may be resting until its next event
  wait_for_flag(loop_stopped, stop_wait_limit_ms);
}

}  // namespace window_common

namespace platform {

// Both window systems end the process the same way: hold the window thread,
// then exit with the static destructors.
void exit_process(int exit_code) {
  window_common::stop_window_thread();
  std::exit(exit_code);
}

}  // namespace platform
