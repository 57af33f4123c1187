// The X11 window as one of the window libraries a chooser picks from.
#include "runtime/platform/window_library.h"

namespace platform {

const window_library& x11_window_library() {
  static const window_library table = this_window_library();
  return table;
}

}  // namespace platform
