// Message boxes: a small Xlib dialog of our own on a connection of its own,
// so that it blocks only the thread that shows it while the window thread
// keeps drawing. Without a display the text goes to standard error.
//
// Keys: Enter or Space presses the focused button (Yes / OK at first),
// Escape answers No (or OK), Y and N answer Yes and No, Tab and the arrow
// keys move the focus. Mouse: press and release on a button. The window
// manager's close button answers like Escape. The box is centred over and
// transient for the game window once that exists, and the keyboard focus
// goes back to the game window when the box closes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/platform/platform.h"
#include "runtime/platform/window_common/box_without_display.h"
#include "runtime/platform/window_library.h"
#include "runtime/platform/x11/x11_shared.h"

namespace {

using platform::box_answer;
using platform::box_buttons;

std::vector<std::string> split_lines(const char* text) {
  std::vector<std::string> lines(1);
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') lines.emplace_back();
    else if (*p == '\t') lines.back() += "    ";
    else if (*p != '\r') lines.back() += *p;
  }
  return lines;
}

XFontStruct* load_font(Display* display) {
  const char* names[] = {"-*-helvetica-medium-r-normal--14-*-*-*-p-*-iso8859-1",
                         "-*-dejavu sans-medium-r-normal--14-*-*-*-p-*-iso8859-1", "7x13", "fixed"};
  for (const char* name : names)
    if (XFontStruct* font = XLoadQueryFont(display, name)) return font;
  return nullptr;
}

unsigned long colour(Display* display, const char* name, unsigned long fallback) {
  XColor exact{}, screen{};
  Colormap map = DefaultColormap(display, DefaultScreen(display));
  if (XAllocNamedColor(display, map, name, &screen, &exact)) return screen.pixel;
  return fallback;
}

struct button {
  const char* label;
  box_answer answer;
  int x, y, width, height;
  bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

class dialog {
 public:
  dialog(Display* display, const char* caption, const char* text, box_buttons buttons, bool system_modal)
      : display_(display), lines_(split_lines(text)) {
    screen_ = DefaultScreen(display_);
    font_ = load_font(display_);
    if (buttons == box_buttons::yes_no) {
      buttons_.push_back({"Yes", box_answer::yes, 0, 0, 0, 0});
      buttons_.push_back({"No", box_answer::no, 0, 0, 0, 0});
      escape_answer_ = box_answer::no;
    } else {
      buttons_.push_back({"OK", box_answer::ok, 0, 0, 0, 0});
      escape_answer_ = box_answer::ok;
    }
    layout();
    create(caption, system_modal);
  }

  ~dialog() {
    if (window_) XDestroyWindow(display_, window_);
    if (gc_) XFreeGC(display_, gc_);
    if (font_) XFreeFont(display_, font_);
    XFlush(display_);
  }

  box_answer run() {
    XMapRaised(display_, window_);
    XFlush(display_);
    for (;;) {
      XEvent event;
      XNextEvent(display_, &event);
      switch (event.type) {
        case MapNotify:
          take_focus();
          break;
        case Expose:
          if (event.xexpose.count == 0) draw();
          break;
        case KeyPress:
          if (auto answer = on_key(event.xkey)) return finish(*answer);
          break;
        case ButtonPress:
          if (event.xbutton.button == Button1) {
            pressed_ = button_at(event.xbutton.x, event.xbutton.y);
            if (pressed_ >= 0) focus_ = pressed_;
            draw();
          }
          break;
        case ButtonRelease:
          if (event.xbutton.button == Button1 && pressed_ >= 0) {
            const int released = button_at(event.xbutton.x, event.xbutton.y);
            const int was = pressed_;
            pressed_ = -1;
            draw();
            if (released == was) return finish(buttons_[released].answer);
          }
          break;
        case ClientMessage:
          if (event.xclient.message_type == wm_protocols_ && static_cast<Atom>(event.xclient.data.l[0]) == wm_delete_)
            return finish(escape_answer_);
          break;
        default:
          break;
      }
    }
  }

 private:
  static constexpr int margin = 16;
  static constexpr int button_gap = 8;

  int text_width(const std::string& s) const {
    return font_ ? XTextWidth(font_, s.c_str(), static_cast<int>(s.size())) : 6 * static_cast<int>(s.size());
  }
  int ascent() const { return font_ ? font_->ascent : 11; }
  int line_height() const { return font_ ? font_->ascent + font_->descent + 2 : 15; }

  void layout() {
    int text_w = 0;
    for (const auto& line : lines_) text_w = std::max(text_w, text_width(line));
    const int button_h = line_height() + 10;
    int buttons_w = 0;
    for (auto& b : buttons_) {
      b.width = std::max(80, text_width(b.label) + 24);
      b.height = button_h;
      buttons_w += b.width;
    }
    buttons_w += button_gap * static_cast<int>(buttons_.size() - 1);
    const int screen_w = DisplayWidth(display_, screen_);
    width_ = std::min(std::max({text_w + 2 * margin, buttons_w + 2 * margin, 240}), screen_w);
    text_height_ = margin + static_cast<int>(lines_.size()) * line_height() + margin;
    height_ = text_height_ + button_h + 2 * 10;
    int x = width_ - margin - buttons_w;  // right-aligned, as Windows places them
    for (auto& b : buttons_) {
      b.x = x;
      b.y = text_height_ + 10;
      x += b.width + button_gap;
    }
  }

  struct position {
    int x = 0;
    int y = 0;
  };

  // Makes the box's window with everything the window manager and the
  // drawing need; run() maps it.
  void create(const char* caption, bool system_modal) {
    const Window owner = x11::game_window.load();
    const position at = centred_position(owner);
    allocate_colours();
    create_window(at);
    fix_size_and_position(at);
    name_window(caption);
    mark_as_dialog(owner, system_modal);
    listen_for_close_button();
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    if (font_) XSetFont(display_, gc_, font_->fid);
    // Where the keyboard focus goes back to when the box closes.
    int revert = 0;
    XGetInputFocus(display_, &previous_focus_, &revert);
  }

  // The top left corner that centres the box over the game window when it
  // exists, else on the screen.
  position centred_position(Window owner) const {
    int cx = DisplayWidth(display_, screen_) / 2, cy = DisplayHeight(display_, screen_) / 2;
    if (owner != 0) {
      XWindowAttributes attributes;
      Window child;
      int ox = 0, oy = 0;
      if (XGetWindowAttributes(display_, owner, &attributes) &&
          XTranslateCoordinates(display_, owner, RootWindow(display_, screen_), 0, 0, &ox, &oy, &child)) {
        cx = ox + attributes.width / 2;
        cy = oy + attributes.height / 2;
      }
    }
    return {std::max(0, cx - width_ / 2), std::max(0, cy - height_ / 2)};
  }

  // The colours of a Windows message box, or black and white where the
  // screen cannot give them.
  void allocate_colours() {
    face_ = colour(display_, "#f0f0f0", WhitePixel(display_, screen_));
    text_area_ = WhitePixel(display_, screen_);
    ink_ = BlackPixel(display_, screen_);
    button_face_ = colour(display_, "#e1e1e1", WhitePixel(display_, screen_));
    button_pressed_ = colour(display_, "#cce4f7", WhitePixel(display_, screen_));
    border_ = colour(display_, "#adadad", BlackPixel(display_, screen_));
    default_border_ = colour(display_, "#0078d7", BlackPixel(display_, screen_));
  }

  void create_window(position at) {
    XSetWindowAttributes set{};
    set.background_pixel = face_;
    set.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    window_ = XCreateWindow(display_, RootWindow(display_, screen_), at.x, at.y, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWEventMask, &set);
  }

  // Asks the window manager to keep the box where it is put and at its
  // size, and to give it the keyboard.
  void fix_size_and_position(position at) {
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | PPosition | PMinSize | PMaxSize;
    size->x = at.x;
    size->y = at.y;
    size->min_width = size->max_width = width_;
    size->min_height = size->max_height = height_;
    XSetWMNormalHints(display_, window_, size);
    XFree(size);

    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    XSetWMHints(display_, window_, hints);
    XFree(hints);
  }

  // The caption, in both the old and the UTF-8 title property, and the
  // class the window manager may match the box by.
  void name_window(const char* caption) {
    // The class is the program's name capitalised, as X names classes.
    std::string class_name = platform::program_name();
    if (!class_name.empty()) class_name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(class_name[0])));
    XClassHint* class_hint = XAllocClassHint();
    class_hint->res_name = const_cast<char*>("message_box");
    class_hint->res_class = class_name.data();
    XSetClassHint(display_, window_, class_hint);
    XFree(class_hint);

    XStoreName(display_, window_, caption);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption), static_cast<int>(std::string(caption).size()));
  }

  // A dialog: transient for and modal over the game window when that
  // exists, and kept above other windows when the box is system-modal.
  void mark_as_dialog(Window owner, bool system_modal) {
    if (owner != 0) XSetTransientForHint(display_, window_, owner);
    const Atom type_dialog = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type_dialog), 1);
    std::vector<Atom> states;
    if (owner != 0) states.push_back(XInternAtom(display_, "_NET_WM_STATE_MODAL", False));
    if (system_modal) states.push_back(XInternAtom(display_, "_NET_WM_STATE_ABOVE", False));
    if (!states.empty())
      XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
  }

  // The window manager's close button sends a message instead of closing
  // the window; run() answers it like Escape.
  void listen_for_close_button() {
    wm_protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    wm_delete_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &wm_delete_, 1);
  }

  void take_focus() {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window_, &attributes) && attributes.map_state == IsViewable) {
      XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
      XFlush(display_);
    }
  }

  box_answer finish(box_answer answer) {
    // Give the focus back to the game window if it had it (the window
    // lives as long as the process; it must be viewable to take it).
    const Window owner = x11::game_window.load();
    if (owner != 0 && previous_focus_ == owner) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display_, owner, &attributes) && attributes.map_state == IsViewable)
        XSetInputFocus(display_, owner, RevertToPointerRoot, CurrentTime);
    }
    return answer;
  }

  int button_at(int x, int y) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
      if (buttons_[i].contains(x, y)) return static_cast<int>(i);
    return -1;
  }

  const box_answer* on_key(XKeyEvent& key) {
    KeySym sym = NoSymbol;
    char text[8];
    XLookupString(&key, text, sizeof text, &sym, nullptr);
    const int count = static_cast<int>(buttons_.size());
    switch (sym) {
      case XK_Return:
      case XK_KP_Enter:
      case XK_space:
        return &buttons_[focus_].answer;
      case XK_Escape:
        return &escape_answer_;
      case XK_y:
      case XK_Y:
        return count == 2 ? &buttons_[0].answer : nullptr;
      case XK_n:
      case XK_N:
        return count == 2 ? &buttons_[1].answer : nullptr;
      case XK_Tab:
      case XK_Right:
      case XK_Down:
        focus_ = (focus_ + 1) % count;
        draw();
        return nullptr;
      case XK_ISO_Left_Tab:
      case XK_Left:
      case XK_Up:
        focus_ = (focus_ + count - 1) % count;
        draw();
        return nullptr;
      default:
        return nullptr;
    }
  }

  void draw() {
    XSetForeground(display_, gc_, text_area_);
    XFillRectangle(display_, window_, gc_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(text_height_));
    XSetForeground(display_, gc_, face_);
    XFillRectangle(display_, window_, gc_, 0, text_height_, static_cast<unsigned>(width_),
                   static_cast<unsigned>(height_ - text_height_));
    XSetForeground(display_, gc_, ink_);
    int y = margin + ascent();
    for (const auto& line : lines_) {
      XDrawString(display_, window_, gc_, margin, y, line.c_str(), static_cast<int>(line.size()));
      y += line_height();
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      const button& b = buttons_[i];
      const bool focused = static_cast<int>(i) == focus_;
      XSetForeground(display_, gc_, static_cast<int>(i) == pressed_ ? button_pressed_ : button_face_);
      XFillRectangle(display_, window_, gc_, b.x, b.y, static_cast<unsigned>(b.width), static_cast<unsigned>(b.height));
      XSetForeground(display_, gc_, focused ? default_border_ : border_);
      XDrawRectangle(display_, window_, gc_, b.x, b.y, static_cast<unsigned>(b.width - 1),
                     static_cast<unsigned>(b.height - 1));
      if (focused) {
        XDrawRectangle(display_, window_, gc_, b.x + 1, b.y + 1, static_cast<unsigned>(b.width - 3),
                       static_cast<unsigned>(b.height - 3));
        // The dotted focus rectangle inside the default button.
        XSetForeground(display_, gc_, ink_);
        XSetLineAttributes(display_, gc_, 1, LineOnOffDash, CapButt, JoinMiter);
        XDrawRectangle(display_, window_, gc_, b.x + 4, b.y + 4, static_cast<unsigned>(b.width - 9),
                       static_cast<unsigned>(b.height - 9));
        XSetLineAttributes(display_, gc_, 1, LineSolid, CapButt, JoinMiter);
      }
      XSetForeground(display_, gc_, ink_);
      const int label_w = text_width(b.label);
      XDrawString(display_, window_, gc_, b.x + (b.width - label_w) / 2,
                  b.y + (b.height - line_height()) / 2 + ascent() + 1, b.label,
                  static_cast<int>(std::string(b.label).size()));
    }
    XFlush(display_);
  }

  Display* display_;
  int screen_ = 0;
  XFontStruct* font_ = nullptr;
  std::vector<std::string> lines_;
  std::vector<button> buttons_;
  box_answer escape_answer_ = box_answer::ok;
  int width_ = 0, height_ = 0, text_height_ = 0;
  int focus_ = 0;     // the button Enter presses; Yes / OK at first
  int pressed_ = -1;  // the button the mouse went down on
  Window window_ = 0;
  Window previous_focus_ = 0;
  GC gc_ = nullptr;
  Atom wm_protocols_ = 0, wm_delete_ = 0;
  unsigned long face_ = 0, text_area_ = 0, ink_ = 0, button_face_ = 0, button_pressed_ = 0, border_ = 0,
                default_border_ = 0;
};

}  // namespace

namespace TESSALINE_WINDOW_NAMESPACE {

box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool system_modal) {
  if (!caption) caption = "";
  if (!text) text = "";
  x11::ensure_threads();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return window_common::answer_without_display(caption, text, buttons);
  x11::watch_connection(display);
  box_answer answer;
  {
    dialog box(display, caption, text, buttons, system_modal);
    answer = box.run();
  }
  XCloseDisplay(display);
  return answer;
}

}  // namespace TESSALINE_WINDOW_NAMESPACE
