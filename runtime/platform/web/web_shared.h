// State shared by the pieces of the browser's platform: the page's window
// (web_window.cpp), its keys (web_keys.cpp), its boxes (web_boxes.cpp) and
// the process (web_system.cpp).
#pragma once

#include <atomic>

#include "runtime/platform/platform.h"

namespace web {

// The runtime's handlers, set by window_create (main thread).
extern platform::window_handlers handlers;
// True once window_create has run.
extern std::atomic<bool> window_created;

// Runs the function on the browser's main thread: at once when called
// there, otherwise queued behind what the main thread is doing.
void run_on_main_thread(void (*function)());

// What the window showed since the last call (main thread).
enum class presented_kind { none, rows, whole };
presented_kind take_presented();

}  // namespace web
