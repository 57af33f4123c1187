// The control values that the runtime's threads share.
//
// The threads hand work to each other by polling these values with short
// sleeps; no lock guards them. Each has one writer per transition. They are
// atomics so that a value written on one thread is seen whole on another.
// The masks beside a value are bit values (1, 2, 8), not bit indices.
#pragma once

#include <atomic>
#include <cstdint>

// Set when a statement check is needed: by raise_error, the Pause key, the
// exit sequence. Cleared by statement_check.
extern std::atomic<std::int32_t> event_pending;
// Code of the run-time error waiting to be reported; 0 when none.
extern std::atomic<std::int32_t> pending_error;
// program_paused_by_key: the Pause key holds the program; the next key press
// clears it.
extern std::atomic<std::uint8_t> program_paused;
constexpr std::uint8_t program_paused_by_key = 1;
// Set once by the display thread when the exit sequence starts.
extern std::atomic<std::uint8_t> stop_requested;
// Set when the program has finished or must finish (end_program, the answer
// No in the error dialog, Ctrl+Break).
extern std::atomic<std::uint8_t> program_ended;
// Why the program is asked to end: the close button, or a break key while
// the program handles exits itself.
extern std::atomic<std::uint32_t> exit_request;
constexpr std::uint32_t exit_request_close_button = 1;
constexpr std::uint32_t exit_request_break_key = 2;
// 1 once the program handles close and break itself; this game never does.
extern std::atomic<std::int32_t> exit_handled_by_program;
// Which workers have stopped, as bit values: the program thread has
// parked. (The display thread ends the process itself.)
extern std::atomic<std::uint32_t> stopped_threads;
constexpr std::uint32_t stopped_program_thread_parked = 1;
// The code the exit sequence ends the process with.
extern std::atomic<std::int32_t> exit_code;
// The blink and cursor clock: display_ticks_per_second ticks a second of the
// runtime's clock (the rate of automatic frames), brought up to date by
// whoever is about to build a frame (refresh_display_tick, display layer).
// The bit of display_tick_phase_mask is the blink and cursor phase (on for
// 8 ticks, off for 8).
extern std::atomic<std::uint32_t> display_tick;
constexpr std::uint32_t display_ticks_per_second = 30;
constexpr std::uint32_t display_tick_phase_mask = 8;
// Frame hand-over between the program thread and the display thread.
enum class auto_display_mode : std::int32_t {
  last_frame = -1,  // the display thread builds one more frame, then off
  off = 0,          // frames are built only by display_now
  on = 1,           // the display thread builds frames
};
extern std::atomic<auto_display_mode> auto_display;
// The hold that a page-structure change takes on frame building: the
// program thread asks, the display thread grants between two builds.
enum class display_lock_state : std::int32_t { free = 0, requested = 1, granted = 2 };
extern std::atomic<display_lock_state> display_lock;
// Requests that layers below the display leave for it to act on.
// Set by a page-structure change: the next text frame is built afresh
// instead of being compared with the previous one.
extern std::atomic<bool> page_structure_changed;
// Alt+Enter presses that key intake took and the window thread has not yet
// acted on; draw_window steps the full-screen cycle once for each.
extern std::atomic<std::int32_t> full_screen_steps_requested;
// Set before the display thread is created.
extern std::atomic<bool> display_thread_started;
// Set once the window exists.
extern std::atomic<bool> window_exists;
// Set while nobody can see the window (window_handlers::visibility_changed):
// the display thread builds no automatic frames until it is shown again.
extern std::atomic<bool> window_hidden;

// The message box the program thread waits in, for the exit sequence:
//   error_dialog  the "Unhandled Error #" dialog; a close waits for its
//                 answer however long it takes (the answer may be Yes)
//   ending_box    an Alert or a critical or fatal box; the program has
//                 nothing left to do there, so a close ends the process
//                 without waiting for the box
enum class program_box { none, error_dialog, ending_box };
extern std::atomic<program_box> program_thread_box;

// Message boxes open at this moment, on any thread: while one is open the
// game window takes no key presses (key intake ignores them).
extern std::atomic<std::int32_t> open_message_boxes;

// Counts a message box as open while the scope lasts, on any thread, and
// marks the program thread as waiting in a box of the given kind (nothing
// is marked on the other threads).
class program_box_scope {
 public:
  explicit program_box_scope(program_box kind);
  ~program_box_scope();
  program_box_scope(const program_box_scope&) = delete;
  program_box_scope& operator=(const program_box_scope&) = delete;

 private:
  bool marked_ = false;
};

// Program thread only: set when the statement just run must run again.
extern std::int32_t retry_statement;
