// The page's text for screen readers: the rows go into a visually hidden
// live region of the page (web_library.js), on the main thread, whichever
// thread built the frame.
#include <emscripten/threading.h>

#include <cstdlib>
#include <cstring>

#include "runtime/platform/platform.h"

extern "C" {
// web_library.js, main thread.
void web_mirror_text(const char* utf8_rows);
}

namespace {

void mirror_and_free(char* text) {
  web_mirror_text(text);
  std::free(text);
}

}  // namespace

namespace platform {

void window_mirror_text(const char* utf8_rows) {
  if (emscripten_is_main_runtime_thread()) {
    web_mirror_text(utf8_rows);
    return;
  }
  // The main thread takes a copy of its own: the caller's text may change
  // before the call runs.
  char* copy = strdup(utf8_rows);
  if (copy != nullptr) emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, mirror_and_free, copy);
}

}  // namespace platform
