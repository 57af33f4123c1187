// Does to a window what a user does through the window manager, and waits
// until it is done:
//   window_manager_action <window id> shade     rolls it up to its title bar
//   window_manager_action <window id> unshade   rolls it down again
//   window_manager_action <window id> cover MS  puts another window over it
//                                               for MS milliseconds
//   window_manager_action <window id> claim-obscured
//                         sends it a VisibilityNotify saying it is fully
//                         obscured while it is not, as a window manager's
//                         late or reordered events can leave a program
//                         believing
//   window_manager_action <window id> damage
//                         blackens its contents from outside and asks it to
//                         paint itself again (an Expose, the way a forced
//                         repaint does), without changing its visibility
// Shading asks the window manager through _NET_WM_STATE and waits until the
// window's state says so. The cover is a plain managed window larger than
// the game's at the top left of the screen (override-redirect, so that no
// window manager moves it), destroyed again after the time given. Exit code 0 when done,
// 1 when the window manager did not follow within 5 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool has_state(Display* display, Window window, Atom state) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, "_NET_WM_STATE", False);
  if (XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) !=
          Success ||
      data == nullptr)
    return false;
  bool found = false;
  for (unsigned long i = 0; i < count; ++i) found = found || reinterpret_cast<Atom*>(data)[i] == state;
  XFree(data);
  return found;
}

int shade(Display* display, Window window, bool on) {
  const Atom shaded = XInternAtom(display, "_NET_WM_STATE_SHADED", False);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
  event.xclient.data.l[1] = static_cast<long>(shaded);
  event.xclient.data.l[3] = 2;  // a user's request, through a pager
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (has_state(display, window, shaded) != on) {
    if (std::chrono::steady_clock::now() > until) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

int cover(Display* display, int milliseconds) {
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, screen);
  attributes.event_mask = StructureNotifyMask;
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), 0, 0, 900, 700, 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  XMapRaised(display, cover);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (XEvent event;;) {
    if (XCheckTypedWindowEvent(display, cover, MapNotify, &event)) break;
    if (std::chrono::steady_clock::now() > until) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  XRaiseWindow(display, cover);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  XDestroyWindow(display, cover);
  XSync(display, False);
  return 0;
}

int claim_obscured(Display* display, Window window) {
  XEvent event{};
  event.xvisibility.type = VisibilityNotify;
  event.xvisibility.window = window;
  event.xvisibility.state = VisibilityFullyObscured;
  XSendEvent(display, window, False, VisibilityChangeMask, &event);
  XSync(display, False);
  return 0;
}

int damage(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
  XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(attributes.width),
                 static_cast<unsigned>(attributes.height));
  XFreeGC(display, gc);
  XClearArea(display, window, 0, 0, 0, 0, True);  // the window's own background stays: only the Expose
  XSync(display, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (std::strcmp(argv[2], "cover") == 0 && argc != 4)) {
    std::fprintf(stderr, "usage: window_manager_action <window id> shade|unshade|cover MS|claim-obscured|damage\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_manager_action: no display\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  int result = 2;
  if (std::strcmp(argv[2], "shade") == 0) result = shade(display, window, true);
  if (std::strcmp(argv[2], "unshade") == 0) result = shade(display, window, false);
  if (std::strcmp(argv[2], "cover") == 0) result = cover(display, std::atoi(argv[3]));
  if (std::strcmp(argv[2], "claim-obscured") == 0) result = claim_obscured(display, window);
  if (std::strcmp(argv[2], "damage") == 0) result = damage(display, window);
  XCloseDisplay(display);
  return result;
}
