// State shared by the pieces of the Win32 window library: the game window
// (owner of the message boxes), whether there is a desktop at all, and the
// key events of the window procedure. The shared values are defined in
// win32_shared.cpp.
#pragma once

#include <windows.h>

#include <atomic>

#include "runtime/platform/key_codes.h"

namespace win32 {

// The game window once it exists (null before).
extern std::atomic<HWND> game_window;

// Whether windows can be shown at all (under Wine: whether there is an X
// display), found by making a hidden window.
bool desktop_available();

// The seam's key event for a key message (WM_KEYDOWN, WM_KEYUP and their
// system kin) with its virtual key and context code; key_event_win32.cpp
// holds the table of virtual keys.
platform::key_event key_event_of(WPARAM virtual_key, LPARAM info, bool down);

}  // namespace win32
