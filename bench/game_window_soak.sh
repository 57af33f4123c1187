#!/usr/bin/env bash
# Resident memory over a long session through the real window: ordinary
# turns (north and back, LOOK, HELP, INVENTORY) for MINUTES, the game's
# resident memory every SAMPLE seconds, and the growth of each tenth of the
# session at the end, to show where it levels off or what keeps growing.
# libfaketime runs the game's clock at 0.4 of real time so that the
# 30-minute countdown does not end an hour's session.
#   bench/game_window_soak.sh [minutes, default 60] [sample seconds, default 60] [game]
source "$(dirname "$0")/game_common.sh"
trap stop_xvfb EXIT
minutes="${1:-60}"
sample="${2:-60}"
build_game_targets tessaline game_window_bench
game="${3:-$build/tessaline}"
"$build/bench/window/game_window_bench" "$game" --soak "$minutes" "$sample"
