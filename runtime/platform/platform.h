// The seam between the runtime and the machine it runs on.
//
// Everything the runtime needs from the operating system and the window
// system goes through these functions: clocks and sleeps, thread start,
// process facts, message boxes, key and lock states, and the window with its
// event loop. A program links one operating-system library and one window
// library, which between them provide every symbol here:
//   operating system (Time, Timing trace, Waiting for a change, Threads and
//   process except exit_process):
//     runtime/platform/posix/         POSIX (Linux; any POSIX back end)
//     runtime/platform/win32_system/  Win32
//     runtime/platform/web_system/    the browser's threads and traps, with
//                                     the POSIX clock and waits (Emscripten)
//     (runtime/platform/portable/ holds what both write in standard C++)
//   window (exit_process, Message boxes, Keyboard state, Window):
//     runtime/platform/x11/           X11 and freeglut
//     runtime/platform/win32/         Win32 and freeglut
//     runtime/platform/web/           the browser: the page's canvas, DOM
//                                     keys and dialogs (Emscripten)
//     (runtime/platform/glut/ holds what both freeglut windows share, and
//     runtime/platform/window_common/ what every desktop window uses, the
//     terminal's included: the window thread's stop, the box without a
//     display, the empty text mirror)
//   runtime/platform/double/  both halves as a headless test double: a clock
//                             that tests set, scripted message-box answers,
//                             no window
// exit_process is the window library's because it first holds the window
// thread. Drawing has a seam of its own (graphics.h), implemented once on
// OpenGL in runtime/platform/gl/ for both window systems, together with
// window_load_gl_extensions, and on Canvas 2D in runtime/platform/canvas/
// for the browser. The keys' seam is key_codes.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/platform/key_codes.h"
#include "runtime/platform/page_cells.h"

namespace platform {

// ---- Time --------------------------------------------------------------

// Milliseconds since the process started, from a monotonic clock.
std::int64_t clock_ms();
// Calendar (wall-clock) time in milliseconds since the epoch, 1970-01-01
// 00:00 UTC; -1 when unavailable. Read at once, never waits for a tick.
std::int64_t calendar_ms();
// Local time of day of a calendar time in whole seconds since the epoch;
// false when it cannot be converted.
bool local_time_of_day(std::int64_t calendar_seconds, int* hour, int* minute, int* second);
// Sleeps about delay_ms milliseconds (at least delay_ms on the real
// platform). 0 gives up the time slice; the real platform rests briefly
// (about 1 ms, well under 2 ms) so that polling loops stay cheap.
void sleep_ms(int delay_ms);

// ---- Timing trace ----------------------------------------------------------

// Notes that `event` happened now to the thing numbered `id` (a frame's
// stamp, say), for measuring scripts. When the environment variable
// TESSALINE_TIMING_TRACE names a file at the first call, each call appends
// the line "<event> <id> <microseconds>" to it at once, the time read from
// the machine's monotonic clock, the one other processes on it read too.
// Otherwise the call does nothing, at the cost of about one atomic load.
// Any thread; `event` is one word.
void trace_moment(const char* event, std::int64_t id);

// ---- Waiting for a change ------------------------------------------------

// Blocks the calling thread while `word` holds `expected`, for at most
// timeout_ms, and returns at once when it holds something else already.
// It may also return early for no reason: callers check what they wait for
// again. A change followed by wake_word_waiters(word) ends the wait within
// well under a millisecond. On the test double a thread marked with
// advance_clock_on_sleep_in_this_thread treats it as sleep_ms(timeout_ms)
// unless the word differs.
void wait_while_word_is(const std::atomic<std::uint32_t>& word, std::uint32_t expected, int timeout_ms);
// Wakes every thread blocked in wait_while_word_is on `word`. Any thread;
// cheap enough to call on every key event.
void wake_word_waiters(const std::atomic<std::uint32_t>& word);

// ---- Threads and process ------------------------------------------------

// The name the program's own messages begin with ("<name>: cannot open the
// window: ..."), and, capitalised, the class of its X windows. The program
// gives it once at start-up (runtime_main), before any thread or window;
// "program" until then. The text must live as long as the process.
void set_program_name(const char* name);
const char* program_name();

// Starts a detached worker thread at normal priority running entry().
void start_thread(void (*entry)());
// Full path of the running executable ("" when unknown).
std::string executable_path();
// Changes the working directory; false on failure.
bool change_directory(const std::string& path);
// Ends the process with the given exit code (static destructors run). On
// the real platform a call from another thread first holds the window
// thread between two passes of its event loop (up to half a second), so
// that the clean-up of the window library does not run under it.
[[noreturn]] void exit_process(int exit_code);
// Routes arithmetic faults (integer division by zero and the like) of any
// thread to handler. The faulting
// thread is held for good and handler runs on a thread of the platform's;
// it is expected to end the process.
void install_arithmetic_fault_handler(void (*handler)());
// Sets the floating-point unit to its widest precision where it has one.
void set_extended_precision();

// ---- Message boxes -------------------------------------------------------

enum class box_buttons { ok, yes_no };
enum class box_answer { ok, yes, no };
// Shows a message box and blocks only the calling thread until it is
// answered. Yes/No boxes default to Yes (Enter) and answer No on Escape.
// Without a display the text goes to standard error and OK is assumed for
// OK boxes, No for Yes/No boxes. The box's title is the caption; once the
// game window exists it is the box's owner. A system-modal box stays in
// front of every other window.
box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool system_modal);

// ---- Keyboard state --------------------------------------------------------

struct lock_states {
  bool caps_lock_on = false;
  bool num_lock_on = false;
  bool scroll_lock_on = false;
};
// Current toggle states of the three lock keys.
lock_states read_lock_states();
// The PC keyboard's rules (runtime/input) turned Scroll Lock on or off with
// a key press. A back end whose machine keeps no Scroll Lock state (X11)
// keeps one for read_lock_states and toggles it here; where the machine
// keeps the state itself, this does nothing.
void scroll_lock_toggled();

enum class held_key { scroll_lock, left_shift, right_shift, left_ctrl, right_ctrl, left_alt, right_alt };
// Whether the key is down at this moment (for the start-up capture). The
// X11 window reads every held key and lock state at once as it opens
// (window_init) and answers the start-up capture from that reading, which
// over a slow link saves a round trip per key.
bool key_is_down(held_key key);

// ---- Window ------------------------------------------------------------------

// Runtime functions the window thread calls. Every member must be set.
struct window_handlers {
  void (*display)() = nullptr;                       // redraw the window
  void (*reshape)(int width, int height) = nullptr;  // client area resized
  // Every key press, auto-repeat and release of the window, as the machine
  // reported it (key_codes.h says what each field holds). Also while a
  // message box is open: the runtime decides what to ignore.
  void (*key)(const key_event& event) = nullptr;
  // The close button was pressed; the window is not destroyed.
  void (*close_button)() = nullptr;
  // The window lost the keyboard focus (another window, a window manager's
  // or browser's grab, a hidden page), reported in order with the key
  // events: the releases of keys still down now go elsewhere, so no key
  // event reports them. The runtime takes every key as released. May come
  // more than once for one loss, and also while a message box is open.
  void (*focus_lost)() = nullptr;
  // The window was hidden (false: a tab behind another, a minimised page)
  // or shown again (true). Nobody sees a hidden window, so the runtime
  // builds no pictures for it; shown again, it counts as an expose too
  // (window_take_expose). Window thread; null where a back end never says.
  void (*visibility_changed)(bool visible) = nullptr;
};

// What a window library may lack. Each feature is a function, null where
// the library (or the machine under it) does not offer it, so that a
// library without it writes nothing for it.
struct window_features {
  // Shows client rows y0..y1-1 (from the top, across the whole width) of
  // the back buffer and leaves the rest of the screen as it is; the back
  // buffer is left as it is too. Window thread. Where it is null the
  // runtime always swaps.
  void (*present_rows)(int y0, int y1) = nullptr;
  // Shows the page as cells (page_cells.h). Where it is set, the window
  // draws with cells and not with OpenGL: each frame reaches it as cells,
  // window_swap_buffers and the GL extensions are not used. Window thread;
  // the cells are the caller's again once it returns.
  void (*show_cells)(const page_cells& page) = nullptr;
};

// Connects to the window system and asks for an RGBA, double-buffered window
// with a depth buffer. False when that is not possible (for instance when
// there is no display at all), with the reason in the back end's own words
// in *why_not, for a line that starts "cannot open the window: ".
bool window_init(int* argc, char** argv, std::string* why_not);
// Creates the window at (0, 0) with the given client size and title, and
// installs the handlers; returns the features it offers. Window thread
// only, after window_init.
window_features window_create(int width, int height, const char* title, const window_handlers& handlers);
// A picture the window manager shows for the window (title bar, task bar,
// window switcher): width_px x height_px pixels of 0xAARRGGBB, row by row
// from the top left.
struct icon_image {
  int width_px = 0;
  int height_px = 0;
  const std::uint32_t* argb = nullptr;
};
// Offers the window manager the icon at the given sizes; it picks the one
// that fits. Images with no pixels are skipped. Window thread only, after
// window_create.
void window_set_icon(std::span<const icon_image> images);
// Loads the OpenGL entry points beyond 1.1; false with an error text on
// failure.
bool window_load_gl_extensions(std::string* error_text);
// Runs the event loop on the calling thread; never returns. Key events and
// the close button reach the handlers in the order they arrived; between
// passes the thread sleeps until the window system sends something or the
// next timer falls due.
[[noreturn]] void window_run_event_loop();
// Calls callback(value) on the window thread after delay_ms. This and the
// window calls below are made on the window thread (the window library is
// not thread-safe, and the event loop sleeps until its next timer).
void window_set_timer(int delay_ms, void (*callback)(int value), int value);
// Asks for a display callback soon.
void window_request_redraw();
// Any thread (also before the window or its loop exists, when it does
// nothing): wakes the window thread's event loop at once and has it call
// the display handler in its next pass, without waiting for a timer. Calls
// that come while one is still pending are merged into it.
void window_wake_to_draw();
// Shows the back buffer.
void window_swap_buffers();
// Sets the client area size (leaves full screen).
void window_resize(int width, int height);
// Makes the window cover the screen.
void window_enter_full_screen();
// True once after the window system asked for the window to be painted
// again (it was uncovered or mapped): the picture must be redrawn even when
// it has not changed.
bool window_take_expose();
// True once after the window left full screen by itself, not because the
// runtime asked (the browser's Esc or F11): the runtime's full-screen mode
// follows it back to the window. Window thread; false where the window
// system never does that on its own (the freeglut windows).
bool window_take_full_screen_left();

// ---- Text mirror ---------------------------------------------------------------

// Hands over the text of the page the window shows, each time that text
// changes (any thread): its rows from the top as UTF-8, each ended by '\n',
// and one flag per row, nonzero for a row that is ticking: it changes with
// every hand-over while the rest of the page stays (a running clock), so a
// screen reader would be given it many times a second. Every row that is
// not ticking is text for the reader, new when it differs from the last
// hand-over's. The runtime decides what ticks; the platform knows nothing
// of the page's layout. The browser keeps the rows in the page for screen
// readers, the ticking ones where they are read on request only. The other
// platforms have no use for it and do nothing.
void window_mirror_text(const char* utf8_rows, std::span<const std::uint8_t> ticking_rows);

// The program shows its closing prompt: what was on screen is the end of
// the program, and one more key ends it (any thread). The browser says so
// in its page; the other platforms do nothing.
void window_note_closing_prompt();

}  // namespace platform
