// The game window in the page: the canvas, the event loop (the browser's
// own), timers, redraw requests and full screen.
//
// The browser's main thread is the window thread. runtime_main runs there
// and window_run_event_loop draws once and hands the thread back to the
// browser with the runtime kept alive; from then on the main thread runs
// only the runtime's callbacks: timers (emscripten_set_timeout), key events
// and size changes from the page (web_library.js calls the exported
// functions below), and draws. Nothing on it ever waits.
//
// It draws only when asked: a new frame, the end of a pause or a
// full-screen step (window_wake_to_draw, from any thread), a resize of the
// canvas, a tab shown again, or the runtime's own window_request_redraw.
// Requests merge into one pending draw: a worker's is one call queued to
// the main thread, the main thread's own a zero-delay timeout, so that the
// draw never runs inside the key or size handler that asked for it.
//
// The canvas keeps what was drawn into it, so a redraw is needed only when
// the picture changes. A hidden tab draws nothing and is not even woken to
// draw (nobody sees it, and the browser would still pay for every picture);
// the runtime is told, so that it builds no automatic frames either. The
// tab shown again counts as an expose, so that the newest picture is drawn
// whole at once. Drawing
// some rows shows just those rows, which the window offers as present_rows.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/threading.h>

#include <atomic>

#include "runtime/platform/platform.h"
#include "runtime/platform/web/web_shared.h"

extern "C" {
// web_library.js, main thread.
int web_page_problem();  // 0, or what keeps the program from running (window_init words it)
void web_note_present_ms(double duration_ms, int whole);  // for a page that measures
void web_window_create(int width, int height, const char* title);
void web_window_resize(int width, int height);
void web_window_enter_full_screen();
}

namespace web {

platform::window_handlers handlers;
std::atomic<bool> window_created{false};
std::atomic<bool> tab_hidden{false};

}  // namespace web

namespace {

std::atomic<bool> draw_wanted{false};
std::atomic<bool> exposed{false};
std::atomic<bool> full_screen_left{false};

// Draws, and tells a measuring page (?measure) how long a redraw that
// showed a picture took.
void draw_now() {
  draw_wanted.store(false);
  if (!web::window_created.load() || web::tab_hidden.load()) return;
  const double start_ms = emscripten_get_now();
  web::handlers.display();
  const web::presented_kind shown = web::take_presented();
  if (shown != web::presented_kind::none)
    web_note_present_ms(emscripten_get_now() - start_ms, shown == web::presented_kind::whole ? 1 : 0);
}

void draw_now_from_timeout(void*) { draw_now(); }

// Any thread: one draw on the main thread soon, merged with any already
// pending. A hidden page is not woken at all: showing it draws anyway.
void ask_for_draw() {
  if (web::tab_hidden.load() || draw_wanted.exchange(true)) return;
  if (emscripten_is_main_runtime_thread()) emscripten_set_timeout(draw_now_from_timeout, 0, nullptr);
  else emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, draw_now);
}

struct timer_call {
  void (*callback)(int) = nullptr;
  int value = 0;
};

void run_timer(void* argument) {
  auto* call = static_cast<timer_call*>(argument);
  const timer_call copy = *call;
  delete call;
  copy.callback(copy.value);
}

}  // namespace

extern "C" {

// The page's canvas changed size (full screen entered or left).
EMSCRIPTEN_KEEPALIVE void web_window_resized(int width, int height) {
  if (!web::window_created.load()) return;
  web::handlers.reshape(width, height);
  ask_for_draw();
}

// The tab was hidden, or came back into view: then the picture is painted
// again.
EMSCRIPTEN_KEEPALIVE void web_visibility_changed(int visible) {
  web::tab_hidden.store(visible == 0);
  if (web::window_created.load() && web::handlers.visibility_changed) web::handlers.visibility_changed(visible != 0);
  if (!visible) return;
  exposed.store(true);
  web::deliver_held_text();
  ask_for_draw();
}

// The browser left full screen by itself (Esc, F11), not because the
// runtime asked.
EMSCRIPTEN_KEEPALIVE void web_full_screen_left() { full_screen_left.store(true); }

}  // extern "C"

namespace platform {

bool window_init(int*, char**, std::string* why_not) {
  const int problem = web_page_problem();
  if (problem != 0 && why_not)
    *why_not = problem == 1 ? "the page has no canvas (#screen) to draw on"
                            : "the browser gives the page no shared memory for the game's threads";
  return problem == 0;
}

window_features window_create(int width, int height, const char* title, const window_handlers& given) {
  web::handlers = given;
  web_window_create(width, height, title);
  web::window_created.store(true);
  web::handlers.reshape(width, height);
  window_features features;
  features.present_rows = web::present_rows;
  return features;
}

// The page has an icon of its own (the favicon).
void window_set_icon(std::span<const icon_image>) {}

// The first draw shows whatever frame is there; a frame finished after
// window_create asked for its own.
void window_run_event_loop() {
  draw_now();
  emscripten_exit_with_live_runtime();
}

void window_set_timer(int delay_ms, void (*callback)(int value), int value) {
  emscripten_set_timeout(run_timer, delay_ms, new timer_call{callback, value});
}

void window_request_redraw() { ask_for_draw(); }

void window_wake_to_draw() {
  if (web::window_created.load()) ask_for_draw();
}

void window_resize(int width, int height) { web_window_resize(width, height); }

void window_enter_full_screen() { web_window_enter_full_screen(); }

bool window_take_expose() { return exposed.exchange(false); }

bool window_take_full_screen_left() { return full_screen_left.exchange(false); }

}  // namespace platform
