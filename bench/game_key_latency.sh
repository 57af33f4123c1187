#!/usr/bin/env bash
# Key-to-pixel latency of the real game: a letter pressed at the prompt with
# xdotool until it shows in the window's pixels, 50 presses (p50 and p95).
source "$(dirname "$0")/game_common.sh"
trap stop_xvfb EXIT
build_game_targets tessaline game_window_bench
"$build/bench/window/game_window_bench" "$build/tessaline" --latency "${1:-50}"
