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
source "$root/bench/cpu_share.sh"
measure() { # label
  sleep 1
  cpu_share "$1" "$pid" "$seconds"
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
keys Return || true  # the game may be gone before the key's release is sent
wait "$pid" || true
pid=""
