// Control API of the headless platform double (runtime/platform/double/).
//
// Tests link platform_double instead of platform_real and steer the machine
// through these functions: a clock they set, sleeps that cost no real time on
// threads they mark, scripted message-box answers, lock and held-key states,
// and a window that exists only as recorded calls and stored handlers.
//
// Every function here is thread-safe. reset() puts everything back to the
// defaults listed with each function (a test fixture calls it in SetUp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/platform/platform.h"

namespace test_platform {

// Restores every default below: clock 0, calendar default, no marked-thread
// state of the calling thread, empty box script and records, display
// available, no handlers, no driver, no timers, counters (calendar reads too) 0, locks off, no
// keys down, no exit hook, no fault handler.
void reset();

// ---- Clock -------------------------------------------------------------------

// platform::clock_ms() returns this value (default 0). Atomic.
void set_clock_ms(std::int64_t ms);
void advance_clock_ms(std::int64_t ms);

// The calendar behind platform::calendar_ms / local_time_of_day. It stands
// still: calendar_ms() returns seconds * 1000 + millisecond until the next
// set_calendar, and hour:minute:second is the local time of day of
// `seconds`. local_time_of_day(c) gives the set time of day moved by
// c - seconds (wrapping at midnight).
// Default: seconds 1'700'000'000, millisecond 0, at 12:00:00.
void set_calendar(std::int64_t seconds, int hour, int minute, int second, int millisecond = 0);
// When failing, calendar_ms() returns -1 and local_time_of_day returns
// false (default: not failing).
void set_calendar_failing(bool failing);
// How many times calendar_ms() was called since the last reset.
int calendar_reads();

// ---- Sleeps ------------------------------------------------------------------

// Marks (or unmarks) the calling thread. On a marked thread sleep_ms(n)
// advances the fake clock by n, records n, and really waits only a few
// microseconds (never a hot spin). Unmarked threads really sleep n ms
// (sleep_ms(0) rests about 0.2 ms) and leave the fake clock alone.
void advance_clock_on_sleep_in_this_thread(bool on);
// The delays of the sleeps of marked threads, in call order.
std::vector<int> recorded_sleeps();
void clear_recorded_sleeps();

// ---- Message boxes -------------------------------------------------------------

struct shown_box {
  std::string caption;
  std::string text;
  platform::box_buttons buttons = platform::box_buttons::ok;
  bool system_modal = false;
};

// Answers for the next boxes, used in order. When the script is empty an OK
// box answers ok and a Yes/No box answers no, as the real platform answers
// a box nobody can see. Without a display (set_display_available(false))
// the script is not used: the caption and text go to standard error and
// the box answers ok or no, as on the real platform.
void script_box_answers(std::vector<platform::box_answer> answers);
// Every box shown since the last reset or clear, in order.
std::vector<shown_box> shown_boxes();
void clear_shown_boxes();
// Called on the box's thread for every box, before it is answered (e.g. to
// block it, or to press the close button while the box is "open").
void set_box_hook(std::function<void(const shown_box&)> hook);

// ---- Keyboard state ------------------------------------------------------------

// platform::read_lock_states() returns these (default all off).
void set_lock_states(platform::lock_states states);
// platform::key_is_down(key) returns this (default all up).
void set_key_down(platform::held_key key, bool down);
// Calls of platform::scroll_lock_toggled since the last reset (the lock
// states above do not follow them).
int scroll_lock_toggles();

// ---- Key events ----------------------------------------------------------------

// Key events as a back end reports them (key_codes.h), for tests that type.
// The key that types `byte` on a US layout: 8, 9, 13 and 27 are the keys
// Backspace, Tab, Enter and Escape, 127 the Delete key, any other byte a key
// with that character.
inline platform::key_event typed_key(int byte, bool down, int modifiers = 0) {
  platform::key_event event;
  event.down = down;
  event.modifiers = modifiers;
  switch (byte) {
    case key::backspace:
    case key::tab:
    case key::enter:
    case key::escape:
      event.key = byte;
      break;
    case 127:
      event.key = key::delete_key;
      break;
    default:
      event.character = byte;
      break;
  }
  return event;
}
// A key that key_codes.h names (F1, Up, left Shift, Pause, ...).
inline platform::key_event named_key(key_code key, bool down, int modifiers = 0) {
  platform::key_event event;
  event.key = key;
  event.down = down;
  event.modifiers = modifiers;
  return event;
}

// ---- Window --------------------------------------------------------------------

// platform::window_init returns this (default true), and message boxes
// follow it (above).
void set_display_available(bool available);
// Whether window_init / window_create have been called.
bool window_initialised();
bool window_created();
// The handlers given to window_create (all null before).
platform::window_handlers handlers();
// Size and title given to window_create.
int created_width();
int created_height();
std::string created_title();

// platform::window_load_gl_extensions gives this result and error text
// (default: success).
void set_gl_extensions_result(bool ok, const std::string& error_text);

// window_run_event_loop() first runs this driver on the calling (window)
// thread, if set; after it returns, or when none is set, it loops for ever:
// about every 16 ms (real time) it runs the due timers and calls
// handlers().display.
void set_event_loop_driver(std::function<void(const platform::window_handlers&)> driver);
// Runs, on the calling thread, the timers set with window_set_timer whose
// delay (real time) has passed; returns how many ran. A driver uses it to
// stand in for the loop.
int run_due_timers();
// Timers set and not yet run.
int pending_timers();

// Counters of the window calls (reset to 0 by reset()).
int redraw_requests();
// window_wake_to_draw calls (any thread).
int draw_wakes_requested();
// Whether the double's window offers present_rows (default: not offered,
// so that every present is a swap unless a test asks for rows), and the
// features window_create returns by that.
void offer_present_rows(bool offered);
platform::window_features offered_features();
// The offered present_rows's calls since the last reset, as (y0, y1).
std::vector<std::pair<int, int>> presented_rows();
int buffer_swaps();
int resize_calls();
int last_resize_width();
int last_resize_height();
int full_screen_calls();
// Makes the next platform::window_take_expose() return true, as when the
// window system asks for the window to be painted again.
void expose_window();
// Makes the next platform::window_take_full_screen_left() return true, as
// when the browser leaves full screen by itself.
void leave_full_screen();
// Calls of platform::window_note_closing_prompt since the last reset.
int closing_prompt_notes();
// Every text handed to platform::window_mirror_text since the last reset,
// and with each its rows' ticking flags, one character a row: 't' ticking,
// '.' not.
std::vector<std::string> mirrored_texts();
std::vector<std::string> mirrored_ticking_rows();

// ---- Process -------------------------------------------------------------------

// Called with the code by platform::exit_process before std::exit.
void set_exit_hook(std::function<void(int)> hook);
// The handler given to install_arithmetic_fault_handler (null before).
void (*arithmetic_fault_handler())();
// An arithmetic fault on the calling thread: the handler runs on a thread
// of its own and the calling thread is held, as on the real platform; the
// process aborts when no handler is installed. (Real faults are not caught
// by the double: the real platform's contract suite covers those.)
[[noreturn]] void raise_arithmetic_fault();
// How often set_extended_precision was called.
int extended_precision_calls();
// Threads started through platform::start_thread.
int started_threads();

}  // namespace test_platform
