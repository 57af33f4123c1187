// Lock states and held keys.
//
// At start-up they are read on the probe connection that window_init opens
// (read_start_up_keyboard): every request of that reading is sent at once
// and the answers are taken in while freeglut and the GL library open their
// own connection, so over a slow link (ssh -X) the reading costs one round
// trip rather than one per key and per indicator. Until the keyboard
// connection is open, read_lock_states and key_is_down answer from that
// reading (the start-up capture is all that asks before then).
//
// After the window's first picture (open_keyboard_connection) the lock
// states are read on a connection of their own, opened by a thread of its
// own so that nobody waits for it: the display thread polls the states while
// the window thread owns freeglut's connection. The states are read once
// when the connection opens and then follow the server's indicator-change
// events, so that a poll only drains events already sent and costs no round
// trip.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
// xkb.h names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "runtime/platform/platform.h"
#include "runtime/platform/window_library.h"
#include "runtime/platform/x11/x11_shared.h"

namespace x11 {
namespace {

constexpr int held_key_count = 7;
const KeySym held_syms[held_key_count] = {XK_Scroll_Lock, XK_Shift_L, XK_Shift_R, XK_Control_L,
                                          XK_Control_R,   XK_Alt_L,   XK_Alt_R};

// The indicators the runtime reads, by their names in the keyboard map.
enum indicator { caps, num, scroll, indicator_count };
const char* const indicator_names[indicator_count] = {"Caps Lock", "Num Lock", "Scroll Lock"};

struct keyboard_state {
  std::mutex mutex;
  // The start-up reading (window thread, before any other thread asks).
  bool read_at_start = false;
  unsigned int held_at_start = 0;               // one bit per platform::held_key
  int indexes[indicator_count] = {-1, -1, -1};  // of the named indicators
  unsigned int lit_indicators = 0;              // one bit per indicator index
  // The keyboard connection, once open (opened by its own thread).
  bool opening_started = false;
  Display* display = nullptr;
  int xkb_event_type = 0;
  KeyCode held_codes[held_key_count] = {};
};

keyboard_state& state() {
  static keyboard_state* s = new keyboard_state;  // lives as long as the process
  return *s;
}

// The key codes of the held keys in a core keyboard mapping.
void find_held_codes(const xcb_get_keyboard_mapping_reply_t* mapping, xcb_keycode_t first, KeyCode* codes) {
  const int per_code = mapping->keysyms_per_keycode;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
  const int count = per_code > 0 ? xcb_get_keyboard_mapping_keysyms_length(mapping) / per_code : 0;
  for (int key = 0; key < held_key_count; ++key) {
    codes[key] = 0;
    for (int code = 0; code < count && codes[key] == 0; ++code)
      for (int level = 0; level < per_code; ++level)
        if (syms[code * per_code + level] == held_syms[key]) {
          codes[key] = static_cast<KeyCode>(first + code);
          break;
        }
  }
}

// The indexes of the named indicators, from the keyboard map's indicator
// names and the atoms of the names looked for.
void find_indicator_indexes(const xcb_xkb_get_names_reply_t* names, const xcb_atom_t* wanted, int* indexes) {
  xcb_xkb_get_names_value_list_t list{};
  xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(names), names->nTypes, names->indicators,
                                      names->virtualMods, names->groupNames, names->nKeys, names->nKeyAliases,
                                      names->nRadioGroups, names->which, &list);
  if (list.indicatorNames == nullptr) return;
  int named = 0;  // indicatorNames holds one atom per bit set in `indicators`
  for (int index = 0; index < 32; ++index) {
    if ((names->indicators >> index & 1) == 0) continue;
    for (int i = 0; i < indicator_count; ++i)
      if (wanted[i] != XCB_ATOM_NONE && list.indicatorNames[named] == wanted[i]) indexes[i] = index;
    ++named;
  }
}

bool lit(const keyboard_state& s, indicator which) {
  return s.indexes[which] >= 0 && (s.lit_indicators >> s.indexes[which] & 1) != 0;
}

// Opens the keyboard connection (its own thread). Events first, then the
// first reading: a change between the two still arrives as an event.
void open_connection() {
  keyboard_state& s = state();
  int major = XkbMajorVersion, minor = XkbMinorVersion, error = 0, xkb_event_type = 0;
  Display* display = XkbOpenDisplay(nullptr, &xkb_event_type, nullptr, &major, &minor, &error);
  if (!display) return;
  watch_connection(display);
  XkbSelectEvents(display, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask);
  unsigned int lit_now = 0;
  XkbGetIndicatorState(display, XkbUseCoreKbd, &lit_now);
  KeyCode codes[held_key_count] = {};
  for (int i = 0; i < held_key_count; ++i) codes[i] = XKeysymToKeycode(display, held_syms[i]);
  std::lock_guard lock(s.mutex);
  s.lit_indicators = lit_now;
  std::memcpy(s.held_codes, codes, sizeof codes);
  s.xkb_event_type = xkb_event_type;
  s.display = display;
}

// Takes in the indicator changes the server has sent since the last call.
// XPending reads only what has already arrived. Called with the mutex held.
void take_indicator_changes(keyboard_state& s) {
  while (XPending(s.display) > 0) {
    XkbEvent event;
    XNextEvent(s.display, &event.core);
    if (event.type == s.xkb_event_type && event.any.xkb_type == XkbIndicatorStateNotify)
      s.lit_indicators = event.indicators.state;
  }
}

// The requests of the start-up reading, between ask and take (window thread).
struct start_up_requests {
  xcb_intern_atom_cookie_t atoms[indicator_count + 1]{};  // the indicators', then _NET_WM_ICON
  xcb_keycode_t first_code = 0;
  xcb_query_keymap_cookie_t keymap{};
  xcb_get_keyboard_mapping_cookie_t mapping{};
  bool has_xkb = false;
  xcb_xkb_use_extension_cookie_t use{};
  xcb_xkb_get_indicator_state_cookie_t lit{};
  xcb_xkb_get_names_cookie_t names{};
};
start_up_requests asked;

}  // namespace

void ask_start_up_keyboard(xcb_connection_t* probe) {
  // Everything that needs no other answer first, with the question whether
  // the server has the keyboard extension; then, once that is answered, the
  // extension's requests.
  xcb_prefetch_extension_data(probe, &xcb_xkb_id);
  for (int i = 0; i < indicator_count; ++i)
    asked.atoms[i] =
        xcb_intern_atom(probe, 0, static_cast<std::uint16_t>(std::strlen(indicator_names[i])), indicator_names[i]);
  asked.atoms[indicator_count] = xcb_intern_atom(probe, 0, 12, "_NET_WM_ICON");
  const xcb_setup_t* setup = xcb_get_setup(probe);
  asked.first_code = setup->min_keycode;
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  asked.keymap = xcb_query_keymap(probe);
  asked.mapping = xcb_get_keyboard_mapping(probe, asked.first_code, count);
  const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(probe, &xcb_xkb_id);
  asked.has_xkb = xkb != nullptr && xkb->present;
  if (asked.has_xkb) {
    asked.use = xcb_xkb_use_extension(probe, XkbMajorVersion, XkbMinorVersion);
    asked.lit = xcb_xkb_get_indicator_state(probe, XCB_XKB_ID_USE_CORE_KBD);
    asked.names = xcb_xkb_get_names(probe, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_INDICATOR_NAMES);
  }
  xcb_flush(probe);
}

void take_start_up_keyboard(xcb_connection_t* probe) {
  keyboard_state& s = state();
  xcb_atom_t atoms[indicator_count + 1] = {};
  for (int i = 0; i <= indicator_count; ++i) {
    if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(probe, asked.atoms[i], nullptr)) {
      atoms[i] = reply->atom;
      std::free(reply);
    }
  }
  net_wm_icon.store(atoms[indicator_count]);
  KeyCode codes[held_key_count] = {};
  if (auto* mapping = xcb_get_keyboard_mapping_reply(probe, asked.mapping, nullptr)) {
    find_held_codes(mapping, asked.first_code, codes);
    std::free(mapping);
  }
  unsigned int held = 0;
  if (auto* keymap = xcb_query_keymap_reply(probe, asked.keymap, nullptr)) {
    for (int key = 0; key < held_key_count; ++key)
      if (codes[key] != 0 && (keymap->keys[codes[key] / 8] >> (codes[key] % 8) & 1) != 0) held |= 1u << key;
    std::free(keymap);
  }
  int indexes[indicator_count] = {-1, -1, -1};
  unsigned int lit_now = 0;
  if (asked.has_xkb) {
    // Nothing in the answer is needed (a server that refused the version
    // answers the requests after it with errors): not waited for.
    xcb_discard_reply(probe, asked.use.sequence);
    if (auto* reply = xcb_xkb_get_indicator_state_reply(probe, asked.lit, nullptr)) {
      lit_now = reply->state;
      std::free(reply);
    }
    if (auto* names = xcb_xkb_get_names_reply(probe, asked.names, nullptr)) {
      find_indicator_indexes(names, atoms, indexes);
      std::free(names);
    }
  }
  std::lock_guard lock(s.mutex);
  s.held_at_start = held;
  std::memcpy(s.indexes, indexes, sizeof indexes);
  s.lit_indicators = lit_now;
  s.read_at_start = true;
  seed_scroll_lock(lit(s, scroll));
}

void open_keyboard_connection() {
  keyboard_state& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (s.opening_started) return;
    s.opening_started = true;
  }
  std::thread(open_connection).detach();
}

}  // namespace x11

namespace TESSALINE_WINDOW_NAMESPACE {

lock_states read_lock_states() {
  auto& s = x11::state();
  std::lock_guard lock(s.mutex);
  lock_states states;
  if (s.display) x11::take_indicator_changes(s);
  states.caps_lock_on = x11::lit(s, x11::caps);
  states.num_lock_on = x11::lit(s, x11::num);
  states.scroll_lock_on = x11::scroll_lock_on.load();
  return states;
}

// Scroll Lock drives no modifier on X11: the state read above is seeded from
// the server's indicator and then follows the runtime's word.
void scroll_lock_toggled() { x11::toggle_scroll_lock(); }

bool key_is_down(held_key key) {
  auto& s = x11::state();
  std::lock_guard lock(s.mutex);
  const int index = static_cast<int>(key);
  if (!s.display) return (s.held_at_start >> index & 1) != 0;
  const KeyCode code = s.held_codes[index];
  if (code == 0) return false;
  char keys[32] = {};
  XQueryKeymap(s.display, keys);
  return (keys[code / 8] >> (code % 8) & 1) != 0;
}

}  // namespace TESSALINE_WINDOW_NAMESPACE
