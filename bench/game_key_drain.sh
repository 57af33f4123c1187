#!/usr/bin/env bash
# The line editor's flush of queued key events, per event: on the help
# screen COUNT presses of Shift and then of Ctrl pile up as key-hit events
# (two each), Return ends the screen, and the next prompt's clock appears
# once the flush has thrown them all away. Prints the seconds from Return to
# the prompt and the cost per event, for each game given (a .exe runs under
# Wine), so that an old and a new build can be measured in one run.
#   bench/game_key_drain.sh [count, default 1000] [game...]
source "$(dirname "$0")/game_common.sh"
source "$root/tools/windows/wine_prefix.sh"
trap 'stop_wine_prefix; stop_xvfb' EXIT
count="${1:-1000}"
shift || true
build_game_targets tessaline game_window_bench
games=("$@")
[ ${#games[@]} -eq 0 ] && games=("$build/tessaline")
case " ${games[*]}" in *.exe\ *|*.exe) start_wine_prefix ;; esac
for game in "${games[@]}"; do
  for key in Shift_L Control_L; do
    printf '%s: ' "$game"
    "$build/bench/window/game_window_bench" "$game" --drain "$key" "$count" | grep '^drain'
  done
done
