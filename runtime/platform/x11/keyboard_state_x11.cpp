// Lock states and held keys, read from the X server on a connection of their
// own (the display thread polls them while the window thread owns
// freeglut's connection). The lock states are read once when the connection
// opens and then follow the server's indicator-change events, so that a
// poll only drains events already sent and costs no round trip.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <mutex>

#include "runtime/platform/platform.h"
#include "runtime/platform/window_library.h"
#include "runtime/platform/x11/x11_shared.h"

namespace x11 {
namespace {

struct keyboard_connection {
  std::mutex mutex;
  bool tried = false;
  Display* display = nullptr;
  int caps_index = -1, num_index = -1;
  int xkb_event_type = 0;
  unsigned int lit_indicators = 0;  // one bit per indicator index
  KeyCode held_codes[7] = {};
};

keyboard_connection& connection() {
  static keyboard_connection* c = new keyboard_connection;  // lives as long as the process
  return *c;
}

int indicator_index(Display* display, const char* name, bool* on) {
  int index = -1;
  Bool state = False;
  if (!XkbGetNamedIndicator(display, XInternAtom(display, name, False), &index, &state, nullptr, nullptr))
    return -1;
  if (on) *on = state;
  return index;
}

// The connection, opened on first use; null when there is no display.
// Called with the mutex held.
Display* open(keyboard_connection& c) {
  if (c.tried) return c.display;
  c.tried = true;
  ensure_threads();
  int major = XkbMajorVersion, minor = XkbMinorVersion, error = 0;
  c.display = XkbOpenDisplay(nullptr, &c.xkb_event_type, nullptr, &major, &minor, &error);
  if (!c.display) return nullptr;
  watch_connection(c.display);
  // Events first, then the first reading: a change between the two still
  // arrives as an event.
  XkbSelectEvents(c.display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
  XkbGetIndicatorState(c.display, XkbUseCoreKbd, &c.lit_indicators);
  c.caps_index = indicator_index(c.display, "Caps Lock", nullptr);
  c.num_index = indicator_index(c.display, "Num Lock", nullptr);
  bool scroll = false;
  indicator_index(c.display, "Scroll Lock", &scroll);
  seed_scroll_lock(scroll);
  const KeySym held_syms[7] = {XK_Scroll_Lock, XK_Shift_L,   XK_Shift_R, XK_Control_L,
                               XK_Control_R,   XK_Alt_L,     XK_Alt_R};
  for (int i = 0; i < 7; ++i) c.held_codes[i] = XKeysymToKeycode(c.display, held_syms[i]);
  return c.display;
}

// Takes in the indicator changes the server has sent since the last call.
// XPending reads only what has already arrived.
void take_indicator_changes(keyboard_connection& c) {
  while (XPending(c.display) > 0) {
    XkbEvent event;
    XNextEvent(c.display, &event.core);
    if (event.type == c.xkb_event_type && event.any.xkb_type == XkbIndicatorStateNotify)
      c.lit_indicators = event.indicators.state;
  }
}

}  // namespace
}  // namespace x11

namespace TESSALINE_WINDOW_NAMESPACE {

lock_states read_lock_states() {
  auto& c = x11::connection();
  std::lock_guard lock(c.mutex);
  lock_states states;
  Display* display = x11::open(c);
  if (!display) return states;
  x11::take_indicator_changes(c);
  states.caps_lock_on = c.caps_index >= 0 && (c.lit_indicators >> c.caps_index & 1) != 0;
  states.num_lock_on = c.num_index >= 0 && (c.lit_indicators >> c.num_index & 1) != 0;
  states.scroll_lock_on = x11::scroll_lock_on.load();
  return states;
}

bool key_is_down(held_key key) {
  auto& c = x11::connection();
  std::lock_guard lock(c.mutex);
  Display* display = x11::open(c);
  if (!display) return false;
  const KeyCode code = c.held_codes[static_cast<int>(key)];
  if (code == 0) return false;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  return (keys[code / 8] >> (code % 8) & 1) != 0;
}

}  // namespace TESSALINE_WINDOW_NAMESPACE
