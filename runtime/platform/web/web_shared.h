// State shared by the pieces of the browser's platform: the page's window
// (web_window.cpp), its drawing (web_drawing.cpp) and its keys
// (web_keys.cpp).
#pragma once

#include <atomic>

#include "runtime/platform/platform.h"

namespace web {

// The runtime's handlers, set by window_create (main thread).
extern platform::window_handlers handlers;
// True once window_create has run.
extern std::atomic<bool> window_created;
// True while the page is hidden (a tab behind another): nothing is drawn
// or mirrored then.
extern std::atomic<bool> tab_hidden;

// The page was shown again: the text mirror's newest rows, held while it
// was hidden, go to the page (web_text_mirror.cpp; main thread).
void deliver_held_text();

// What the window showed since the last call (main thread).
enum class presented_kind { none, rows, whole };
presented_kind take_presented();

// The window's present_rows (window_features): the canvas already shows
// the rows drawn into it; this notes that rows were shown (main thread).
void present_rows(int y0, int y1);

}  // namespace web
