// take_key_press and take_key_release: the two doors every key event passes.
#include "runtime/input/key_intake.h"

#include <mutex>

#include "runtime/base/control.h"
#include "runtime/base/display_wake.h"
#include "runtime/base/low_memory.h"
#include "runtime/base/program_wake.h"
#include "runtime/input/held_keys.h"
#include "runtime/input/input_state.h"
#include "runtime/input/key_hit_queue.h"
#include "runtime/input/key_string_queue.h"
#include "runtime/input/key_table.h"
#include "runtime/input/keyboard_status.h"
#include "runtime/platform/key_codes.h"
#include "runtime/platform/platform.h"

namespace {

bool shift_held() { return held_keys_contain(key::left_shift) || held_keys_contain(key::right_shift); }
bool ctrl_held() { return held_keys_contain(key::left_ctrl) || held_keys_contain(key::right_ctrl); }
bool alt_held() { return held_keys_contain(key::left_alt) || held_keys_contain(key::right_alt); }

// The modifier column of the key table; a later rule wins, so Alt beats Ctrl
// beats Shift (AltGr, reported as left Ctrl plus right Alt, takes Alt).
key_column modifier_column() {
  if (alt_held()) return key_column::alt;
  if (ctrl_held()) return key_column::ctrl;
  if (shift_held()) return key_column::shift;
  return key_column::plain;
}

bool is_lock_or_modifier(key_code code) {
  return code >= key::first_lock_or_modifier && code <= key::last_lock_or_modifier;
}

// The entry a press of an extended key (256-65535) stores, or false.
bool extended_key_entry(key_code code, bool insert_was_held, key_entry* entry) {
  *entry = {0, static_cast<std::uint8_t>(code / 256)};
  const key_table_row& row = key_table[extended_row(code)];
  if (row.words[static_cast<int>(key_column::plain)] == 0) return true;
  // Insert toggles insert mode on its first press (not on auto-repeat) and
  // only without modifiers.
  if (code == key::insert && !insert_was_held && !shift_held() && !ctrl_held() && !alt_held()) {
    held_keys_toggle(key::insert_mode_on);
    refresh_keyboard_status_locked();
  }
  return key_table_entry(row, modifier_column(), entry);
}

void take_key_press_locked(key_code code) {
  if (code < 0) return;  // no key has a negative code
  if (code == 0) code = key::null_character;
  const bool insert_was_held = held_keys_contain(key::insert);
  held_keys_add(code);

  if (code == key::break_key) {
    // A program that handles exits itself gets a request instead (never the
    // case in this game).
    if (exit_handled_by_program.load() != 0) {
      exit_request.fetch_or(exit_request_break_key);
    } else {
      program_ended.store(1);
    }
    wake_display_thread();  // it runs the exit sequence
    return;
  }
  if (code == key::pause || (code == key::num_lock && ctrl_held())) {
    program_paused.fetch_or(program_paused_by_key);
    event_pending.store(1);
    return;
  }
  if ((program_paused.load() & program_paused_by_key) != 0) {
    program_paused.fetch_and(static_cast<std::uint8_t>(~program_paused_by_key));  // the resuming press is swallowed
    // The frames built during the pause wait in the ring: the window shows
    // the newest now.
    platform::window_wake_to_draw();
    return;
  }
  if (code == key::enter && alt_held()) {
    // The window thread acts on it in its next draw_window, at once.
    full_screen_steps_requested.fetch_add(1);
    platform::window_wake_to_draw();
    return;
  }

  store_key_hit(code);
  if (code == key::null_character) code = 0;

  key_entry entry;
  if (code <= 255) {
    const key_table_row& row = key_table[code];
    if (row.scan == 0) {
      entry = {static_cast<std::uint8_t>(code), 0};
    } else if (!key_table_entry(row, modifier_column(), &entry)) {
      return;
    }
  } else if (code <= 65535) {
    if (!extended_key_entry(code, insert_was_held, &entry)) return;
  } else {
    if (is_lock_or_modifier(code)) refresh_keyboard_status_locked();
    return;
  }
  append_key_entry(entry);
  return;
}

}  // namespace

void take_key_press(key_code code) {
  {
    std::lock_guard lock(intake_lock);
    take_key_press_locked(code);
  }
  // A waiting program thread looks at once (a key, a pause or a Break).
  wake_program_thread();
}

void take_key_release(key_code code) {
  {
    std::lock_guard lock(intake_lock);
    if (code < 0) return;
    if (code == 0) code = key::null_character;
    held_keys_remove(code);
    store_key_hit(-code);
    if (is_lock_or_modifier(code) || code == key::insert) refresh_keyboard_status_locked();
  }
  wake_program_thread();
}

void take_focus_lost() {
  std::lock_guard lock(intake_lock);
  // The releases of the keys down now go to another window: drop the keys
  // here instead, with no key-hit value, so that no Shift, Ctrl or Alt
  // stays held (Enter would be Alt+Enter) and no letter counts as held.
  // What stays are the states: Caps Lock and Num Lock on, Scroll Lock on,
  // insert mode.
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < held_keys.count; ++i) {
    const key_code code = held_keys.codes[i];
    if (code == key::caps_lock || code == key::num_lock || code == key::scroll_lock_on || code == key::insert_mode_on)
      held_keys.codes[kept++] = code;
  }
  held_keys.count = kept;
  // A Pause or Scroll Lock key whose release went elsewhere is up too.
  held_pause_key_as.store(held_pause_key::none);
  held_scroll_lock_as.store(held_pause_key::none);
  scroll_lock_key_down.store(false);
  refresh_keyboard_status_locked();
}

std::int32_t key_is_held(key_code code) {
  std::lock_guard lock(intake_lock);
  return held_keys_contain(code) ? 1 : 0;
}

void reset_key_intake() {
  std::lock_guard lock(intake_lock);
  held_keys.count = 0;
  held_pause_key_as.store(held_pause_key::none);
  held_scroll_lock_as.store(held_pause_key::none);
  scroll_lock_key_down.store(false);
  clear_key_hit_queue();
  reset_key_string_queue();
  refresh_keyboard_status_locked();
}
