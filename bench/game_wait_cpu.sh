#!/usr/bin/env bash
# The processor time each game given uses while it waits for the player: the
# introduction's pause, command entry with the clock running, the help
# screen's pause and the closing prompt, SECONDS each (share of one core;
# under Wine, a .exe, also its wineserver's). The games are measured in
# turn, ROUNDS times, so that an old and a new build meet the same machine.
#   bench/game_wait_cpu.sh [seconds, default 10] [rounds, default 1] [game...]
source "$(dirname "$0")/game_common.sh"
source "$root/tools/windows/wine_prefix.sh"
trap 'stop_wine_prefix; stop_xvfb' EXIT
seconds="${1:-10}"
rounds="${2:-1}"
shift 2 || shift $#
build_game_targets tessaline game_window_bench
games=("$@")
[ ${#games[@]} -eq 0 ] && games=("$build/tessaline")
case " ${games[*]}" in *.exe\ *|*.exe) start_wine_prefix ;; esac
for round in $(seq "$rounds"); do
  for game in "${games[@]}"; do
    echo "== $game (round $round)"
    "$build/bench/window/game_window_bench" "$game" --idle "$seconds" | grep -v 'exit code 0 after'
  done
done
