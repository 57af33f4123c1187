#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the real game over a whole playthrough,
# from the opening to the winning ending, under Xvfb.
source "$(dirname "$0")/game_common.sh"
trap stop_xvfb EXIT
build_game_targets tessaline game_window_play
"$build/tests/window/game/game_window_play" "$build/tessaline" | grep -i 'peak'
