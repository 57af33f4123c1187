// Plays a headless playthrough script (tests/game/scripts/) through the real
// window: the steps that type, press keys and expect rows, rooms and texts,
// with xdotool and the window's screen read back. Other steps (the test
// clock, message boxes) have no window form; a script with one fails.
#pragma once

#include <functional>

#include "play_script.h"

namespace game_driver {

// Plays the steps after the script's first line, which must be "begin": the
// caller has passed the opening itself. `after_step` runs after each step.
void play_in_window(const play_script& script, const std::function<void(const play_step&)>& after_step);

}  // namespace game_driver
