// State shared by the pieces of the Win32 platform: the game window (owner
// of the message boxes) and the count of open boxes.
#pragma once

#include <windows.h>

#include <atomic>

namespace win32 {

// The game window once it exists (null before).
extern std::atomic<HWND> game_window;

// Message boxes open at this moment; while any is open the game window
// ignores key presses, whether or not the box is its owner.
extern std::atomic<int> open_boxes;

// Whether windows can be shown at all (under Wine: whether there is an X
// display), found by making a hidden window.
bool desktop_available();

}  // namespace win32
