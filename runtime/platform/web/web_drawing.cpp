// What the window offers the drawing: a Canvas 2D context (the default) or
// a WebGL one for the shared OpenGL drawing (TESSALINE_WEB_DRAWING=webgl).
//
// A canvas shows what is drawn into it as soon as the main thread gives
// the browser back its turn, so there is no back buffer to swap, and
// drawing only some rows is showing only those rows.
#include "runtime/platform/platform.h"
#include "runtime/platform/web/web_shared.h"

#if TESSALINE_WEB_WEBGL
#include <emscripten/html5.h>
#endif

namespace {
web::presented_kind presented = web::presented_kind::none;  // main thread
}

web::presented_kind web::take_presented() {
  const presented_kind was = presented;
  presented = presented_kind::none;
  return was;
}

void web::present_rows(int, int) { presented = presented_kind::rows; }

namespace platform {

#if TESSALINE_WEB_WEBGL

bool window_load_gl_extensions(std::string* error_text) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = false;
  attributes.antialias = false;
  attributes.depth = true;
  attributes.preserveDrawingBuffer = true;  // rows drawn alone keep the others
  attributes.majorVersion = 1;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#screen", &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    if (error_text) *error_text = "WebGL is not available in this browser";
    return false;
  }
  if (error_text) error_text->clear();
  return true;
}

#else

bool window_load_gl_extensions(std::string* error_text) {
  if (error_text) error_text->clear();
  return true;
}

#endif

void window_swap_buffers() { presented = web::presented_kind::whole; }

}  // namespace platform
