// Presenting part of the window: GLX_MESA_copy_sub_buffer copies a band of
// the back buffer to the window, so a picture that changed in a few rows
// costs a copy of those rows rather than a swap of the whole window. The
// back buffer is not swapped, and the rest of the window keeps what it
// shows. Window thread, with the window's context current.
#include <GL/glx.h>

#include <cstring>

#include "runtime/platform/glut/glut_window.h"
#include "runtime/platform/x11/x11_shared.h"

namespace {

using copy_sub_buffer_function = void (*)(Display*, GLXDrawable, int, int, int, int);
copy_sub_buffer_function copy_sub_buffer = nullptr;  // window thread

// Whether a space-separated extension list holds the name as a whole word.
bool has_word(const char* list, const char* name) {
  const std::size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name)) {
    if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
  }
  return false;
}

void present_rows(int y0, int y1) {
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || y1 <= y0) return;
  // The size the last reshape reported, which the picture was drawn for;
  // asking the server (glXQueryDrawable) would cost two round trips for
  // every present.
  x11::client_size size = x11::window_client_size();
  if (size.width_px <= 0 || size.height_px <= 0) {
    unsigned int width = 0, height = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &width);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &height);
    size = {static_cast<int>(width), static_cast<int>(height)};
  }
  // GLX counts rows from the bottom of the window.
  copy_sub_buffer(display, drawable, 0, size.height_px - y1, size.width_px, y1 - y0);
  glut::note_picture_shown();
}

}  // namespace

x11::present_rows_function x11::present_rows_if_offered() {
  Display* display = glXGetCurrentDisplay();
  const char* extensions = display ? glXQueryExtensionsString(display, DefaultScreen(display)) : nullptr;
  if (extensions == nullptr || !has_word(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
  copy_sub_buffer = reinterpret_cast<copy_sub_buffer_function>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
  return copy_sub_buffer != nullptr ? present_rows : nullptr;
}
