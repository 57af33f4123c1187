// Loading the OpenGL entry points beyond 1.1 with GLEW, the same on every
// window system. Window thread, with the window's context current.
#include <GL/glew.h>

#include "runtime/platform/platform.h"

namespace platform {

bool window_load_gl_extensions(std::string* error_text) {
  const GLenum result = glewInit();
  if (result != GLEW_OK) {
    if (error_text) *error_text = reinterpret_cast<const char*>(glewGetErrorString(result));
    return false;
  }
  if (error_text) error_text->clear();
  return true;
}

}  // namespace platform
