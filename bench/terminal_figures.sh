#!/usr/bin/env bash
# The game in a terminal against the game in its window, in the same run:
# the share of a core in command entry (the game and tmux's server, beside
# the X11 window build's game in the same wait), the bytes written a second
# there, and key to screen in the terminal (p50, p95). Figures only.
#   bench/terminal_figures.sh [seconds, default 10] [key samples, default 40]
source "$(dirname "$0")/game_common.sh"
trap 'stop_xvfb' EXIT
seconds="${1:-10}"
samples="${2:-40}"
build_game_targets tessaline game_window_bench terminal_bench
echo "== the terminal (tessaline --terminal in tmux)"
"$build/bench/terminal/terminal_bench" "$build/tessaline" "$seconds" "$samples"
echo "== the X11 window (each wait $seconds s; command entry is the one to set beside the terminal's)"
"$build/bench/window/game_window_bench" "$build/tessaline" --idle "$seconds" | grep -v 'exit code 0 after'
