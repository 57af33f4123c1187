// The program thread's side of the display lock. The display thread grants
// the lock between two frame builds, so a page that is being replaced or
// freed is never read half-made.
#include "runtime/console/pages/page_structure_change.h"

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/program_wake.h"
#include "runtime/platform/platform.h"

namespace {

// Set on the program thread while it holds display_lock for a change.
bool page_change_holds_lock = false;

// The wait for the grant rests this long at most; the display thread wakes
// it when it grants, so the figure only bounds a missed wake-up.
constexpr int grant_rest_ms = 16;

}  // namespace

void begin_page_structure_change() {
  if (auto_display.load() == auto_display_mode::off || !display_thread_started.load()) return;
  display_lock_state free_lock = display_lock_state::free;
  display_lock.compare_exchange_strong(free_lock, display_lock_state::requested);
  page_change_holds_lock = true;
  wake_display_thread();  // it grants the lock between two builds
  // Once the exit sequence has begun no frame is built any more; the change
  // may then go ahead unguarded. The grant (or the stop request) wakes the
  // rest at once, so the change waits no longer than it must.
  for (;;) {
    const std::uint32_t mark = wake_mark();
    if (display_lock.load() == display_lock_state::granted || stop_requested.load() != 0) return;
    rest_until_woken(mark, grant_rest_ms);
  }
}

void end_page_structure_change() {
  page_structure_changed.store(true);
  note_page_changed();
  if (page_change_holds_lock) {
    page_change_holds_lock = false;
    display_lock.store(display_lock_state::free);
  }
}
