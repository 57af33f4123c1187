#!/usr/bin/env bash
# CPU time of the whole game process in command entry (the clock running),
# windowed and in full screen with smoothing on a 1920 x 1080 screen, with
# the game's own choice for the software renderer (no helper threads:
# LP_NUM_THREADS=0 unless the user set it) and with the renderer's default
# of one helper per processor. Percent of one core over 10 s each, from
# /proc/PID/stat (holds up better than wall clock figures on a loaded
# machine). Runs its own 1920 x 1080 Xvfb.
source "$(dirname "$0")/game_common.sh"
seconds="${1:-10}"
build_game_targets tessaline
stop_xvfb
start_private_xvfb 600 1920x1080x24
pid=""
trap 'stop_private_xvfb; [ -n "$pid" ] && kill "$pid" 2>/dev/null || true' EXIT
source "$root/bench/cpu_share.sh"

measure() { # label, full screen (0/1), then any environment settings to run with
  local label="$1" full="$2"
  shift 2
  env "$@" "$build/tessaline" &
  pid=$!
  local window=""
  for _ in $(seq 100); do
    window="$(xdotool search --name '^Untitled$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 0.5
  xdotool key --window "$window" --delay 50 Return space
  # Alt+Enter twice: full screen stretched, then with smoothing.
  [ "$full" = 1 ] && { xdotool windowfocus "$window" 2>/dev/null; xdotool key --delay 300 alt+Return alt+Return; }
  sleep 2
  cpu_share "$label" "$pid" "$seconds"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  pid=""
}

helpers="LP_NUM_THREADS=$(nproc)"
measure "windowed, the game's choice (no helpers)" 0
measure "windowed, $helpers" 0 "$helpers"
measure "full screen 1920x1080 smoothed, the game's choice" 1
measure "full screen 1920x1080 smoothed, $helpers" 1 "$helpers"
