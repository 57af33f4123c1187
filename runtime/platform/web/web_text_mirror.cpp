// The page's text for screen readers: the rows go into a visually hidden
// live region of the page (web_library.js), on the main thread, whichever
// thread built the frame; the rows that tick go where they are read on
// request only. A hidden page's text is held, the newest only, and given
// to the page when it is shown again.
#include <emscripten/threading.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "runtime/platform/platform.h"
#include "runtime/platform/web/web_shared.h"

extern "C" {
// web_library.js, main thread. `ticking` holds one character a row: '1'
// for a ticking row, '0' for the others.
void web_mirror_text(const char* utf8_rows, const char* ticking);
}

namespace {

// The rows and the flags in one allocation: the rows, a 0, the flags, a 0.
void mirror_and_free(char* text) {
  web_mirror_text(text, text + std::strlen(text) + 1);
  std::free(text);
}

// The newest text handed over while the page was hidden (rows and flags as
// above), or null.
std::atomic<char*> held_text{nullptr};

void hand_to_page(char* text) {
  if (emscripten_is_main_runtime_thread()) {
    mirror_and_free(text);
    return;
  }
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, mirror_and_free, text);
}

}  // namespace

namespace web {

void deliver_held_text() {
  if (char* held = held_text.exchange(nullptr)) mirror_and_free(held);
}

}  // namespace web

namespace platform {

void window_mirror_text(const char* utf8_rows, std::span<const std::uint8_t> ticking_rows) {
  // A copy of its own for the main thread: the caller's text may change
  // before a queued call runs.
  const std::size_t text_size = std::strlen(utf8_rows);
  auto* copy = static_cast<char*>(std::malloc(text_size + 1 + ticking_rows.size() + 1));
  if (copy == nullptr) return;
  std::memcpy(copy, utf8_rows, text_size + 1);
  char* flags = copy + text_size + 1;
  for (std::size_t row = 0; row < ticking_rows.size(); ++row) flags[row] = ticking_rows[row] != 0 ? '1' : '0';
  flags[ticking_rows.size()] = '\0';
  // Newer than anything held: what is held is dropped.
  std::free(held_text.exchange(nullptr));
  if (!web::tab_hidden.load()) {
    hand_to_page(copy);
    return;
  }
  std::free(held_text.exchange(copy));
  // Shown again since the look above: the showing may have missed this
  // text, so it goes to the page now unless the showing took it.
  if (!web::tab_hidden.load()) {
    if (char* held = held_text.exchange(nullptr)) hand_to_page(held);
  }
}

}  // namespace platform
