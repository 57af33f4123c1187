// State shared by the pieces of the X11 window library that talk to the X
// server: the window (freeglut's connection), the message boxes (one
// connection per box) and the keyboard-state queries (a connection of their
// own). The shared values are defined in x11_shared.cpp.
#pragma once

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>

#include "runtime/platform/key_codes.h"

namespace x11 {

// XInitThreads, once, before any other Xlib call of the process. Every
// entry that may be the first to touch Xlib calls it (and a static
// initialiser calls it before main).
void ensure_threads();

// The exit code when the connection to the X server breaks: the same as
// for a display that is missing at start-up.
constexpr int lost_display_exit_code = 1;
// Installs the process's I/O error handler (ensure_threads does, before
// any connection opens): the first connection to fail ends the process at
// once with lost_display_exit_code and one line on standard error.
void install_io_error_handler();
// Gives a newly opened connection the same end where Xlib has a
// per-connection exit handler. Every XOpenDisplay is followed by it.
void watch_connection(Display* display);
// Routes freeglut's fatal errors to the same one-line end (exit code
// lost_display_exit_code): "cannot open the window" until the window is
// open, then "the window system failed".
void route_glut_errors(bool window_open);
// While freeglut connects and looks at the display (between a call with
// the probe connection's socket and one with -1): a server that goes away
// at that moment can make the GL library fault on the reply it never got.
// A fault while the probe's socket shows the server gone ends the process
// with the "cannot open the window" line and lost_display_exit_code; any
// other fault stays a fault.
void guard_opening(int probe_socket);

// A display that accepts the connection and then never answers (a stopped
// server, a socket nobody serves) would hold the window's opening in a
// round trip for ever, while a display behind a slow link (ssh -X) answers
// every request, only late. From watch_opening until opening_done, one
// request that has waited start_up_limit_ms for its answer ends the process
// with the line "cannot open the window: the X display does not answer"
// and lost_display_exit_code; start-up as a whole may take as long as the
// display needs. The request watched is the first connection's set-up
// until watch_answers hands the watch a connection (the probe, once its
// set-up is answered), on which it then asks the display for an answer
// every second.
// Window thread; opening_done may come any number of times.
constexpr int start_up_limit_ms = 8000;
void watch_opening();
void watch_answers(xcb_connection_t* connection);
void opening_done();
// Whether the display answers: while the opening is watched, true (the
// watch ends the process otherwise); after it, whether a request of its own
// on the watch's connection is answered within start_up_limit_ms. Any
// thread; blocks until the answer or the limit.
bool display_answers();

// The start-up reading of the lock states and held keys, on the probe
// connection (keyboard_state_x11.cpp): ask sends all its requests, take
// takes in the answers, which arrive while freeglut opens its connection in
// between. Until open_keyboard_connection's connection is open, the seam's
// read_lock_states and key_is_down answer from it. Window thread, in
// window_init.
void ask_start_up_keyboard(xcb_connection_t* probe);
void take_start_up_keyboard(xcb_connection_t* probe);
// Opens the connection that the lock states are read on from then on, on a
// thread of its own (once; the window's loop, after its first picture).
void open_keyboard_connection();
// The atom _NET_WM_ICON, looked up with the start-up reading (0 until then).
extern std::atomic<Atom> net_wm_icon;

// The game window's id once it exists (0 before): boxes centre on it and
// are transient for it.
extern std::atomic<Window> game_window;

// The game window's client size as the last reshape reported it (0 x 0
// before the first). Window thread only.
struct client_size {
  int width_px = 0;
  int height_px = 0;
};
client_size window_client_size();

// The window's present_rows where the GLX of the display can show part of
// the back buffer, else null. Window thread, with the window's context
// current (present_rows_glx.cpp).
using present_rows_function = void (*)(int y0, int y1);
present_rows_function present_rows_if_offered();

// Scroll Lock is bound to no modifier on a default X server, so the back end
// keeps the state: the runtime says when a key press toggled it
// (scroll_lock_toggled). The first query of the lock states seeds it from
// the server's indicator (toggles seen before then are applied on top).
extern std::atomic<bool> scroll_lock_on;
void toggle_scroll_lock();
void seed_scroll_lock(bool indicator_lit);

// The seam's key event for an X key event of the game window
// (key_event_x11.cpp holds the table of KeySyms).
platform::key_event key_event_of(const XKeyEvent& event);

}  // namespace x11
