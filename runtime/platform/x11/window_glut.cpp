// The game window: freeglut for the window, its GL context, the display,
// reshape and timer callbacks, plus an Xlib hook on freeglut's connection
// for what freeglut does not report the way the runtime needs.
//
// The hook (a wire-to-event converter, chained to Xlib's own) takes every
// key event, the FocusOut events and the close button's WM_DELETE_WINDOW
// message of the game window out of the event stream before freeglut sees
// them and queues them;
// window_run_event_loop hands them to the runtime's handlers in arrival
// order after each pass of freeglut's event processing. So:
//   - the close button calls close_button and the window is not destroyed;
//   - the window losing the keyboard focus calls focus_lost, in order with
//     the key events: to another window, and to a grab of the keyboard (a
//     window manager's Alt+Tab grabs it while Alt is still down, and the
//     release goes to the grab);
//   - every key event reaches the key handler as the seam's key event, made
//     from the exact event (its own modifier state, not one read later) by
//     key_event_x11.cpp; Pause, Break and Scroll Lock, which freeglut does
//     not report, included;
//   - with detectable auto-repeat a held key gives repeated presses and one
//     release (without it, the release and press of each repeat are merged
//     into the press);
// Key events and the close button reach the handlers after each pass of
// freeglut's event processing; between passes the thread polls the
// connection until the server sends something, a draw is asked for or the
// next timer falls due.
// The loop itself calls the display handler, once per pass at most, when a
// draw was asked for: window_wake_to_draw, window_request_redraw, freeglut's
// own display requests, a reshape or an expose. freeglut's
// display requests alone would not do: it drops them while it believes the
// window obscured, and a window manager's events can leave it believing
// that of a window on screen (a shaded and unshaded window stayed black).
// The hook itself makes no Xlib call: atoms and key codes are looked up
// before it is installed.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/platform/glut/glut_window.h"
#include "runtime/platform/glut/timer_schedule.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/window_common/window_thread_stop.h"
#include "runtime/platform/window_library.h"
#include "runtime/platform/x11/x11_shared.h"

// From Xlibint.h, whose min and max macros would break the C++ library.
extern "C" Bool (*XESetWireToEvent(Display*, int, Bool (*)(Display*, XEvent*, xEvent*)))(Display*, XEvent*, xEvent*);

namespace {

platform::window_handlers handlers;
Display* glut_display = nullptr;  // freeglut's connection (window thread)
Window window = 0;

// ---- Draw requests ------------------------------------------------------------------

// A thread that finished a picture sets the flag and, when it was clear,
// writes to the eventfd that the loop polls with the connection. The loop
// clears the flag before it draws, so a request made during a pass is never
// lost: it either is seen by that pass or makes the next poll return. The
// first pass draws whatever is there.
std::atomic<int> draw_wake_fd{-1};  // set once by window_create
std::atomic<bool> draw_wanted{true};

// freeglut's display callback: a request like any other.
void on_glut_display() { draw_wanted.store(true); }

// ---- The hook ------------------------------------------------------------------

using wire_to_event = Bool (*)(Display*, XEvent*, xEvent*);
wire_to_event previous_key_press = nullptr;
wire_to_event previous_key_release = nullptr;
wire_to_event previous_client_message = nullptr;
wire_to_event previous_expose = nullptr;
wire_to_event previous_focus_out = nullptr;
std::atomic<bool> exposed{false};  // set by the hook, taken by the display side
Atom wm_protocols = 0, wm_delete_window = 0;

// Key events, focus losses and close-button messages, with their lock. Never destroyed:
// an exit from another thread runs the static destructors, and a window
// thread that a busy machine kept from reaching its stop in time may still
// be reading events into it.
struct event_queue {
  std::mutex mutex;
  std::vector<XEvent> events;
};
event_queue& queue() {
  static auto* const q = new event_queue;
  return *q;
}

void enqueue(const XEvent& event) {
  std::lock_guard lock(queue().mutex);
  std::vector<XEvent>& queued = queue().events;
  // Without detectable auto-repeat the server sends a release and a press
  // with the same time for each repeat: keep only the press.
  if (event.type == KeyPress && !queued.empty()) {
    const XEvent& last = queued.back();
    if (last.type == KeyRelease && last.xkey.keycode == event.xkey.keycode && last.xkey.time == event.xkey.time)
      queued.pop_back();
  }
  queued.push_back(event);
}

Bool on_key_wire(Display* display, XEvent* event, xEvent* wire) {
  wire_to_event previous = (wire->u.u.type & 0x7f) == KeyPress ? previous_key_press : previous_key_release;
  if (!previous(display, event, wire)) return False;
  if (event->xkey.window != window) return True;
  enqueue(*event);
  return False;  // freeglut never sees it
}

Bool on_client_message_wire(Display* display, XEvent* event, xEvent* wire) {
  if (!previous_client_message(display, event, wire)) return False;
  if (event->xclient.window != window || event->xclient.message_type != wm_protocols ||
      static_cast<Atom>(event->xclient.data.l[0]) != wm_delete_window)
    return True;
  enqueue(*event);
  return False;
}

// The keyboard focus left the game window, or the keyboard was grabbed.
// Moves of the focus between the window and its own parts (inferior,
// pointer) are no loss.
Bool on_focus_out_wire(Display* display, XEvent* event, xEvent* wire) {
  if (!previous_focus_out(display, event, wire)) return False;
  if (event->xfocus.window != window) return True;
  if (event->xfocus.detail == NotifyInferior || event->xfocus.detail == NotifyPointer) return False;
  enqueue(*event);
  return False;
}

// Expose events stay in the stream for freeglut. The flag tells the display
// side that the next draw must really paint, and the loop draws.
Bool on_expose_wire(Display* display, XEvent* event, xEvent* wire) {
  if (!previous_expose(display, event, wire)) return False;
  if (event->xexpose.window == window) {
    exposed.store(true);
    draw_wanted.store(true);
  }
  return True;
}

// ---- Keys ------------------------------------------------------------------------

void deliver_key(const XKeyEvent& x_event) { handlers.key(x11::key_event_of(x_event)); }

bool events_queued() {
  std::lock_guard lock(queue().mutex);
  return !queue().events.empty();
}

// Hands the queued events to the handlers; false when there were none.
bool deliver_queued() {
  std::vector<XEvent> events;
  {
    std::lock_guard lock(queue().mutex);
    if (queue().events.empty()) return false;
    events.swap(queue().events);
  }
  for (XEvent& event : events) {
    if (event.type == ClientMessage) {
      handlers.close_button();
    } else if (event.type == FocusOut) {
      handlers.focus_lost();
    } else {
      deliver_key(event.xkey);
    }
  }
  return true;
}

// One read takes the whole count of an eventfd.
void drain_draw_wakes() {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t taken = read(draw_wake_fd.load(), &count, sizeof count);
}

// ---- Size -------------------------------------------------------------------------

// The client size freeglut last reported, kept so that presenting rows needs
// no round trip to the server to learn the window's height.
x11::client_size reported_size;

void on_reshape(int width, int height) {
  reported_size = {width, height};
  handlers.reshape(width, height);
  draw_wanted.store(true);
}

// ---- Window manager hints ----------------------------------------------------------

// A fixed size (no sizing border) in a window, no limits in full screen.
// The other hints are kept as they are; at creation they are known (freeglut
// gave the window manager its place and size, both as the user's) and are
// not read back, which would cost a round trip before the first picture.
void set_size_limits(int width, int height, bool at_creation = false) {
  XSizeHints* hints = XAllocSizeHints();
  if (at_creation) {
    hints->flags = USPosition | USSize;
    hints->width = width;
    hints->height = height;
  } else {
    long supplied = 0;
    XGetWMNormalHints(glut_display, window, hints, &supplied);
  }
  if (width > 0) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
  } else {
    hints->flags &= ~(PMinSize | PMaxSize);
  }
  XSetWMNormalHints(glut_display, window, hints);
  XFree(hints);
}

void resize_now(int width, int height) {
  set_size_limits(width, height);
  glutReshapeWindow(width, height);
}

// Full screen with no window manager. freeglut then moves the window by its
// own place instead of to it (a window at (300, 200) lands at (-300, -200),
// and comes back there), so the window is moved and sized to cover the
// screen here and put back where it was when full screen ends. Under a
// window manager freeglut asks it for full screen, which works.
struct bare_full_screen_state {
  bool on = false;
  int x = 0, y = 0;  // the client area's place before, in root coordinates
};
bare_full_screen_state bare_full_screen;

// Whether a window manager has put the window into a frame of its own.
bool window_manager_frames_window() {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(glut_display, window, &root, &parent, &children, &count)) return true;
  if (children) XFree(children);
  return parent != root;
}

// The display name freeglut will use: its -display argument, else $DISPLAY.
const char* display_name(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-display") == 0) return argv[i + 1];
  return nullptr;
}

}  // namespace

x11::client_size x11::window_client_size() { return reported_size; }

namespace TESSALINE_WINDOW_NAMESPACE {

bool window_init(int* argc, char** argv, std::string* why_not) {
  // Mesa's software renderer (Xvfb, or a machine without a GPU driver) hands
  // each draw to helper threads unless told otherwise. The game draws a band
  // of a few rows 30 times a second, for which waking the helpers costs
  // more than the drawing. A setting of the user's own wins. Set before any
  // other thread runs and before the driver is loaded.
  setenv("LP_NUM_THREADS", "0", 0);
  x11::ensure_threads();
  x11::watch_opening();
  // freeglut ends the process when it cannot open the display: look first.
  // The probe stays open (a server whose last client leaves resets itself,
  // and would refuse freeglut). It is a plain XCB connection, whose set-up
  // is its only round trip; it carries the start-up reading of the
  // keyboard, whose answers arrive while freeglut opens its own, and the
  // watch's questions whether the display still answers.
  const char* name = XDisplayName(display_name(*argc, argv));
  xcb_connection_t* probe = *name != '\0' ? xcb_connect(name, nullptr) : nullptr;
  if (probe == nullptr || xcb_connection_has_error(probe) != 0) {
    if (probe != nullptr) xcb_disconnect(probe);
    x11::opening_done();
    if (why_not)
      *why_not = *name == '\0' ? "no X display (DISPLAY is not set)" : std::string("no X display at ") + name;
    return false;
  }
  x11::watch_answers(probe);  // its set-up was answered: the watch asks on it from now on
  x11::ask_start_up_keyboard(probe);
  window_common::set_display_answer_check(x11::display_answers);
  window_common::window_thread_starting();
  x11::route_glut_errors(false);
  x11::guard_opening(xcb_get_file_descriptor(probe));
  const bool possible = glut::start_glut(argc, argv);
  x11::guard_opening(-1);
  x11::take_start_up_keyboard(probe);
  if (!possible) x11::opening_done();
  if (!possible && why_not) *why_not = "the X display offers no RGBA double-buffered OpenGL visual with depth";
  return possible;
}

window_features window_create(int width, int height, const char* title, const window_handlers& given) {
  handlers = given;
  glut::create_glut_window(width, height, title);
  glut_display = glXGetCurrentDisplay();
  window = static_cast<Window>(glXGetCurrentDrawable());
  x11::watch_connection(glut_display);
  x11::route_glut_errors(true);

  wm_protocols = XInternAtom(glut_display, "WM_PROTOCOLS", False);
  wm_delete_window = XInternAtom(glut_display, "WM_DELETE_WINDOW", False);
  // The event mask freeglut gave the window, asked for through XCB now and
  // read below: its answer comes with the round trip just after, where
  // XGetWindowAttributes would cost two of its own before the first picture.
  xcb_connection_t* connection = XGetXCBConnection(glut_display);
  const xcb_get_window_attributes_cookie_t attributes_asked = xcb_get_window_attributes(connection, window);
  Bool supported = False;
  XkbSetDetectableAutoRepeat(glut_display, True, &supported);
  set_size_limits(width, height, true);

  previous_key_press = XESetWireToEvent(glut_display, KeyPress, on_key_wire);
  previous_key_release = XESetWireToEvent(glut_display, KeyRelease, on_key_wire);
  previous_client_message = XESetWireToEvent(glut_display, ClientMessage, on_client_message_wire);
  previous_expose = XESetWireToEvent(glut_display, Expose, on_expose_wire);
  previous_focus_out = XESetWireToEvent(glut_display, FocusOut, on_focus_out_wire);
  // freeglut does not ask for focus changes: add them to its event mask.
  if (xcb_get_window_attributes_reply_t* attributes =
          xcb_get_window_attributes_reply(connection, attributes_asked, nullptr)) {
    XSelectInput(glut_display, window, static_cast<long>(attributes->your_event_mask) | FocusChangeMask);
    std::free(attributes);
  }
  XFlush(glut_display);
  draw_wake_fd.store(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  x11::game_window.store(window);

  glutDisplayFunc(on_glut_display);
  glutReshapeFunc(on_reshape);
  window_features features;
  features.present_rows = x11::present_rows_if_offered();
  return features;
}

void window_set_icon(std::span<const icon_image> images) {
  // _NET_WM_ICON: for each image its width, its height and its pixels, all
  // 32-bit CARDINALs, which Xlib takes as longs.
  std::vector<unsigned long> cardinals;
  for (const icon_image& image : images) {
    if (!image.argb || image.width_px <= 0 || image.height_px <= 0) continue;
    cardinals.push_back(static_cast<unsigned long>(image.width_px));
    cardinals.push_back(static_cast<unsigned long>(image.height_px));
    const std::size_t count = static_cast<std::size_t>(image.width_px) * static_cast<std::size_t>(image.height_px);
    cardinals.insert(cardinals.end(), image.argb, image.argb + count);
  }
  if (cardinals.empty() || !glut_display || !window) return;
  Atom net_wm_icon = x11::net_wm_icon.load();
  if (net_wm_icon == 0) net_wm_icon = XInternAtom(glut_display, "_NET_WM_ICON", False);
  XChangeProperty(glut_display, window, net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(cardinals.data()), static_cast<int>(cardinals.size()));
  XFlush(glut_display);
}

void window_run_event_loop() {
  pollfd waits[2] = {{ConnectionNumber(glut_display), POLLIN, 0}, {draw_wake_fd.load(), POLLIN, 0}};
  x11::opening_done();
  window_common::window_loop_started();
  const std::int64_t keyboard_connection_by_ms = platform::clock_ms() + 2000;
  for (;;) {
    window_common::window_loop_check_stop();
    glutMainLoopEvent();  // X events, due timers
    if (glut::finish_resize_after_full_screen(resize_now)) continue;
    // Handlers may have asked for a redraw or a resize: one more pass.
    if (deliver_queued()) continue;
    if (draw_wanted.exchange(false)) handlers.display();
    // The lock states' own connection opens once the first picture is
    // shown, so that its round trips do not come before it (or after two
    // seconds, for a program that shows none).
    if (glut::picture_shown() || platform::clock_ms() >= keyboard_connection_by_ms) x11::open_keyboard_connection();
    // Events read while drawing wait in a queue, not on the socket: in
    // Xlib's or ours for a round trip made through Xlib, in XCB's for one
    // that the GL library makes through XCB on this connection. XPending
    // takes in XCB's too (and what the socket holds); the hook moves key
    // events into ours. The draw may also have asked for another.
    if (XPending(glut_display) > 0 || events_queued() || draw_wanted.load()) continue;
    waits[1].revents = 0;
    poll(waits, waits[1].fd >= 0 ? 2 : 1, glut::event_wait_ms());
    if ((waits[1].revents & POLLIN) != 0) drain_draw_wakes();
  }
}

void window_wake_to_draw() {
  const int fd = draw_wake_fd.load();
  if (fd < 0 || draw_wanted.exchange(true)) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
}

bool window_take_expose() { return exposed.exchange(false); }

void window_resize(int width, int height) {
  if (bare_full_screen.on) {
    bare_full_screen.on = false;
    set_size_limits(width, height);
    XMoveResizeWindow(glut_display, window, bare_full_screen.x, bare_full_screen.y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XFlush(glut_display);
    return;
  }
  glut::resize_glut_window(width, height, resize_now);
}

void window_enter_full_screen() {
  set_size_limits(0, 0);
  if (window_manager_frames_window()) {
    glutFullScreen();
    return;
  }
  if (bare_full_screen.on) return;
  Window child = 0;
  XTranslateCoordinates(glut_display, window, DefaultRootWindow(glut_display), 0, 0, &bare_full_screen.x,
                        &bare_full_screen.y, &child);
  bare_full_screen.on = true;
  const Screen* screen = DefaultScreenOfDisplay(glut_display);
  XMoveResizeWindow(glut_display, window, 0, 0, static_cast<unsigned>(WidthOfScreen(screen)),
                    static_cast<unsigned>(HeightOfScreen(screen)));
  XFlush(glut_display);
}

}  // namespace TESSALINE_WINDOW_NAMESPACE
