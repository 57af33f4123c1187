// The game's icon for the window manager: the drawing of
// tools/generate_icons.py (the same the installed icon files show), at the
// sizes a title bar, task bar and window switcher use.
#pragma once

#include <span>

#include "runtime/platform/platform.h"

std::span<const platform::icon_image> game_window_icons();
