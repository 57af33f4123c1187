// Automatic display: when the display thread builds a frame.
//
// A frame is built only when there is something new to show: the page
// changed (every console operation that changes a page notes it), the blink
// or cursor phase turned while the picture shows a blinking cell or the
// cursor, a page-structure change waits for the display lock, or
// display_now asks for the last automatic frame. Changes that come in quick
// succession are taken together, at most one frame every
// automatic_frame_period_ms (the 30 frames a second of a fixed cadence).
// Between frames the display thread rests; nothing here polls the page.
// While the window is hidden it builds only the frames the program asks for.
#include <atomic>

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/display/display.h"
#include "runtime/display/text_render.h"
#include "runtime/platform/platform.h"

namespace {

// Display thread only.
struct automatic_display_memory {
  bool built_once = false;
  std::int64_t last_build_ms = 0;
  std::uint32_t page_changes_built = 0;
  std::uint32_t phase_built = 0;
};
automatic_display_memory memory;

std::uint32_t phase_of(std::uint32_t tick) { return tick & display_tick_phase_mask; }

// Milliseconds from now_ms until display_tick next turns the phase.
int until_next_phase_ms(std::int64_t now_ms) {
  const std::int64_t tick = now_ms * display_ticks_per_second / 1000;
  const std::int64_t next_turn = (tick / display_tick_phase_mask + 1) * display_tick_phase_mask;
  const std::int64_t turn_ms = (next_turn * 1000 + display_ticks_per_second - 1) / display_ticks_per_second;
  return static_cast<int>(turn_ms - now_ms > 0 ? turn_ms - now_ms : 1);
}

}  // namespace

void refresh_display_tick() {
  const auto from_clock = static_cast<std::uint32_t>(platform::clock_ms() * display_ticks_per_second / 1000);
  std::uint32_t tick = display_tick.load();
  while (from_clock > tick && !display_tick.compare_exchange_weak(tick, from_clock)) {
  }
}

automatic_display_rest run_automatic_display(std::int64_t now_ms, int idle_rest_ms) {
  const auto mode = auto_display.load();
  if (mode == auto_display_mode::off) return {idle_rest_ms, false, 0};
  const std::uint32_t page_changes = page_change_count();
  const std::uint32_t phase = phase_of(display_tick.load());
  const bool asked_now = mode == auto_display_mode::last_frame || display_lock.load() == display_lock_state::requested;
  // Nobody sees a hidden window: the page's changes wait until it is shown
  // again, which wakes the display thread.
  if (window_hidden.load() && !asked_now) return {idle_rest_ms, false, 0};
  const bool something_new = !memory.built_once || page_changes != memory.page_changes_built ||
                             (phase != memory.phase_built && text_picture_depends_on_phase());
  if (asked_now || something_new) {
    const std::int64_t wait_ms = memory.last_build_ms + automatic_frame_period_ms - now_ms;
    if (!asked_now && memory.built_once && wait_ms > 0) return {static_cast<int>(wait_ms), false, 0};
    // Taken before the build: a change made while it runs brings another.
    memory.page_changes_built = page_changes;
    memory.phase_built = phase;
    memory.last_build_ms = now_ms;
    memory.built_once = true;
    display_update();
  }
  int rest_ms = idle_rest_ms;
  if (text_picture_depends_on_phase()) {
    const int turn_ms = until_next_phase_ms(now_ms);
    if (turn_ms < rest_ms) rest_ms = turn_ms;
  }
  return {rest_ms, true, memory.page_changes_built};
}

void reset_automatic_display() { memory = automatic_display_memory{}; }
