// What the window offers the drawing: the page's Canvas 2D context
// (runtime/platform/canvas/), which needs no extensions loaded.
//
// A canvas shows what is drawn into it as soon as the main thread gives
// the browser back its turn, so there is no back buffer to swap, and
// drawing only some rows is showing only those rows.
#include "runtime/platform/platform.h"
#include "runtime/platform/web/web_shared.h"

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

bool window_load_gl_extensions(std::string* error_text) {
  if (error_text) error_text->clear();
  return true;
}

void window_swap_buffers() { presented = web::presented_kind::whole; }

}  // namespace platform
