#!/usr/bin/env bash
# The ways out of the real game with one core kept busy by a spinning
# process: the close button (in command entry), QUIT, EXIT, Ctrl+Break and
# Ctrl+Scroll Lock. Each way runs N times (default 20); every run must end
# with exit code 0. Prints,
# per way, the time from the last action (the key at the closing prompt,
# the close message, the Break key) to the end of the process: median and
# slowest, and how many runs took over a second.
#   bench/game_ways_out.sh [runs]
source "$(dirname "$0")/game_common.sh"
runs="${1:-20}"
build_game_targets tessaline send_close
send_close="$build/tests/window/common/send_close"
pid=""
hog=""
trap 'stop_xvfb; [ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$hog" ] && kill "$hog" 2>/dev/null; true' EXIT

# One core busy for the whole measurement.
( while :; do :; done ) &
hog=$!

# Steps separated by ";": a command to type, "close" (the close button),
# "!prompt" (the measured Enter at the closing prompt) or "!key" (a measured
# key press). The endings are not
# here: their pages print at a pace that a loaded machine stretches, and
# keys sent by the clock alone land in the wrong pause.
declare -A ways=(
  [close]="close"
  [quit]="QUIT;!prompt"
  [exit]="EXIT;!prompt"
  [ctrl_break]="!ctrl+Break"
  [ctrl_scroll_lock]="!ctrl+Scroll_Lock"
)
order=(close quit exit ctrl_break ctrl_scroll_lock)
[ -n "${WAYS:-}" ] && read -ra order <<<"$WAYS"  # WAYS="quit close" runs only those

window=""
enter() { xdotool key --window "$window" Return; }
# Types a step: a run of compass letters ("N E E") is one move each, anything
# else one command.
commands() { # step
  local step="$1"
  if [[ "$step" =~ ^[NSEW]( [NSEW])*$ ]]; then
    for move in $step; do xdotool type --window "$window" --delay 15 "$move"; enter; sleep 0.8; done
  else
    xdotool type --window "$window" --delay 15 "$step"; enter; sleep 0.8
  fi
}

run_once() { # way -> prints milliseconds, or fails
  "$build/tessaline" >/dev/null 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --name '^Untitled$' 2>/dev/null | tail -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window" >&2; return 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.6
  enter; sleep 0.5; enter; sleep 0.6
  local started="" step
  IFS=';' read -ra steps <<<"${ways[$1]}"
  for step in "${steps[@]}"; do
    case "$step" in
      close) sleep 0.3; started="$EPOCHREALTIME"; "$send_close" "$window" ;;
      '!prompt') sleep 0.6; started="$EPOCHREALTIME"; enter ;;
      '!'*) sleep 0.3; started="$EPOCHREALTIME"; xdotool key --window "$window" "${step#!}" ;;
      *) commands "$step" ;;
    esac
  done
  local deadline=$(( ${started%.*} + 10 ))
  while kill -0 "$pid" 2>/dev/null && [ "${EPOCHREALTIME%.*}" -lt "$deadline" ]; do :; done
  local ended="$EPOCHREALTIME"
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; pid=""; echo "still running" >&2; return 1; fi
  wait "$pid"
  local code=$?
  pid=""
  [ "$code" = 0 ] || { echo "exit code $code" >&2; return 1; }
  echo $(( (${ended/./} - ${started/./}) / 1000 ))
}

status=0
printf "%-18s %5s %8s %8s %9s\n" way runs "p50 ms" "max ms" "over 1 s"
for way in "${order[@]}"; do
  times=()
  failed=0
  for ((i = 0; i < runs; ++i)); do
    if t="$(run_once "$way")"; then times+=("$t"); else failed=$((failed + 1)); status=1; fi
  done
  if [ ${#times[@]} -gt 0 ]; then
    read -r p50 max over <<<"$(printf '%s\n' "${times[@]}" | sort -n |
      awk '{a[NR]=$1} $1>1000{o++} END {print a[int((NR+1)/2)], a[NR], o+0}')"
  else
    p50=- max=- over=-
  fi
  printf "%-18s %5s %8s %8s %9s%s\n" "$way" "$runs" "$p50" "$max" "$over" \
    "$([ "$failed" -gt 0 ] && echo "  ($failed runs failed)")"
done
exit $status
