// Events that arrive during a round trip made through XCB on the window's
// own connection, the way the GL library makes some of its calls: XCB reads
// them off the socket and keeps them in its own queue, where neither Xlib's
// queue nor the socket shows them. The window's loop must still hand them
// over at once, not at its next timer.
//
// Each round, on the window thread (a timer): a key press is sent to the
// window from a second connection and the server has taken it (XSync), then
// the window thread makes a round trip through XCB on the window's
// connection, which reads the press, and sets a timer 900 ms on. The press
// must reach the key handler before that timer: a loop that looks only at
// Xlib's queue and then at the socket sleeps until it.
//   hidden_event_program      (on DISPLAY; exit 0 when every press came in time)
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/platform/platform.h"

namespace {

constexpr int rounds = 5;
constexpr int deadline_ms = 900;  // under the loop's longest sleep (a second)
Display* sender = nullptr;        // the second connection
int round_now = 0;
bool press_seen = false;
int late = 0;

void next_round(int);

void on_deadline(int round) {
  if (round != round_now) return;
  if (!press_seen) {
    std::printf("round %d: the key press was still unseen when the timer %d ms on ran\n", round, deadline_ms);
    ++late;
  }
  if (round + 1 < rounds) {
    platform::window_set_timer(100, next_round, 0);
    return;
  }
  std::printf("%d of %d key presses came in late\n", late, rounds);
  std::fflush(stdout);
  platform::exit_process(late == 0 ? 0 : 1);
}

void next_round(int) {
  ++round_now;
  press_seen = false;
  Display* display = glXGetCurrentDisplay();
  const Window window = static_cast<Window>(glXGetCurrentDrawable());
  XEvent press{};
  press.xkey.type = KeyPress;
  press.xkey.display = sender;
  press.xkey.window = window;
  press.xkey.root = DefaultRootWindow(sender);
  press.xkey.keycode = XKeysymToKeycode(sender, XK_a);
  press.xkey.same_screen = True;
  XSendEvent(sender, window, False, KeyPressMask, &press);
  XSync(sender, False);  // the server has sent the press on to the window's connection
  xcb_connection_t* connection = XGetXCBConnection(display);
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  platform::window_set_timer(deadline_ms, on_deadline, round_now);
}

void on_key(const platform::key_event& event) {
  if (event.down) press_seen = true;
}

void on_display() {
  glClear(GL_COLOR_BUFFER_BIT);
  platform::window_swap_buffers();
}
void on_reshape(int, int) {}
void on_close() {}

}  // namespace

int main(int argc, char** argv) {
  std::string why_not;
  if (!platform::window_init(&argc, argv, &why_not)) {
    std::printf("no window: %s\n", why_not.c_str());
    return 2;
  }
  sender = XOpenDisplay(nullptr);
  if (sender == nullptr) return 2;
  platform::window_handlers handlers;
  handlers.display = on_display;
  handlers.reshape = on_reshape;
  handlers.key = on_key;
  handlers.close_button = on_close;
  platform::window_create(64, 64, "hidden event", handlers);
  platform::window_set_timer(500, next_round, 0);  // after the window's first events
  platform::window_run_event_loop();
}
