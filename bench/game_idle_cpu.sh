#!/usr/bin/env bash
# CPU time the whole game process uses while it waits, over 10 s in each of
# its waits: the introduction's pause, command entry with the clock running,
# a full-screen text's pause, and the closing prompt. Percent of one core.
source "$(dirname "$0")/game_common.sh"
seconds="${1:-10}"
build_game_targets tessaline
pid=""
trap 'stop_xvfb; [ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT
"$build/tessaline" &
pid=$!
window="$(game_window "$pid")"
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() { # label
  sleep 1
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" -v label="$1" \
    'BEGIN { printf "%-34s %5.2f %% of one core\n", label, 100 * t / hz / s }'
}
keys() { xdotool key --window "$window" --delay 50 "$@"; }
measure "introduction pause"
keys Return space
measure "command entry, clock running"
keys h e l p Return
measure "full-screen text pause (help)"
keys Return
sleep 0.5
keys q Return
measure "closing prompt"
keys Return
wait "$pid" || true
pid=""
