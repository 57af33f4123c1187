// The values the X11 pieces share (declared in x11_shared.h), in one place:
// Xlib's thread set-up, the game window's id and the kept Scroll Lock
// state.
#include "runtime/platform/x11/x11_shared.h"

#include <X11/Xlib.h>

#include <mutex>

namespace x11 {

void ensure_threads() {
  static std::once_flag once;
  std::call_once(once, [] {
    XInitThreads();
    install_io_error_handler();
  });
}
namespace {
[[maybe_unused]] const bool threads_ready_before_main = (ensure_threads(), true);
}

std::atomic<Window> game_window{0};
std::atomic<Atom> net_wm_icon{0};
std::atomic<bool> scroll_lock_on{false};

namespace {
// Toggles seen before the indicator was first read (seed_scroll_lock).
std::atomic<bool> scroll_toggled_early{false};
std::atomic<bool> scroll_seeded{false};
}  // namespace

void toggle_scroll_lock() {
  if (scroll_seeded.load()) scroll_lock_on.store(!scroll_lock_on.load());
  else scroll_toggled_early.store(!scroll_toggled_early.load());
}

void seed_scroll_lock(bool indicator_lit) {
  scroll_lock_on.store(indicator_lit != scroll_toggled_early.load());
  scroll_seeded.store(true);
}

}  // namespace x11
