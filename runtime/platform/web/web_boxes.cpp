// Message boxes in the page. A worker thread that asks shows an in-page
// modal dialog (web_library.js) and waits on a futex word until the player
// answers, so the main thread goes on drawing meanwhile. The main thread
// itself cannot wait: there (before the event loop runs) the browser's own
// alert() and confirm() answer.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <atomic>
#include <cmath>

#include "runtime/platform/platform.h"

extern "C" {
// web_library.js. Shows the dialog on the main thread and, when answered,
// stores 1 (OK or Yes) or 2 (No) in *answer and wakes its waiters.
void web_box_show(const char* caption, const char* text, int yes_no, std::uint32_t* answer);
// The browser's own boxes, main thread only: 1 OK or Yes, 2 No.
int web_box_show_blocking(const char* caption, const char* text, int yes_no);
}

namespace platform {

box_answer message_box(const char* caption, const char* text, box_buttons buttons, bool) {
  const bool yes_no = buttons == box_buttons::yes_no;
  int answer = 0;
  if (emscripten_is_main_runtime_thread()) {
    answer = web_box_show_blocking(caption, text, yes_no ? 1 : 0);
  } else {
    std::atomic<std::uint32_t> word{0};
    web_box_show(caption, text, yes_no ? 1 : 0, reinterpret_cast<std::uint32_t*>(&word));
    while (word.load() == 0) emscripten_futex_wait(&word, 0, INFINITY);
    answer = static_cast<int>(word.load());
  }
  if (!yes_no) return box_answer::ok;
  return answer == 1 ? box_answer::yes : box_answer::no;
}

}  // namespace platform
