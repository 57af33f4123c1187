#!/usr/bin/env bash
# Present latency of the real game: for each picture shown in command entry
# with the clock running (30 pictures a second), the time from the moment its
# build finished to the moment the window's present call (a swap, or a copy
# of the changed rows) returned, over N pictures (default 500): p50, p95 and
# the largest. The game writes both moments itself (TESSALINE_TIMING_TRACE).
# With "full" as the second argument the window is in full screen with
# smoothing (Alt+Enter twice) while it measures.
source "$(dirname "$0")/game_common.sh"
frames="${1:-500}"
mode="${2:-windowed}"
build_game_targets tessaline
trace="$(mktemp)"
pid=""
trap 'stop_xvfb; [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -f "$trace"' EXIT
TESSALINE_TIMING_TRACE="$trace" "$build/tessaline" &
pid=$!
window="$(game_window "$pid")"
sleep 1
keys() { xdotool key --window "$window" --delay 50 "$@" 2>/dev/null; }
keys Return space
[ "$mode" = full ] && { xdotool windowfocus "$window" 2>/dev/null; xdotool key --delay 300 alt+Return alt+Return; }
sleep 2
presents() { grep -c '^presented_' "$trace" || true; }
from_line=$(($(wc -l <"$trace") + 1))
first=$(presents)
for _ in $(seq 600); do
  [ $(($(presents) - first)) -ge "$frames" ] && break
  sleep 0.1
done
[ "$mode" = full ] && xdotool key --delay 300 alt+Return alt+Return alt+Return
keys q Return
sleep 0.5
keys Return
wait "$pid" || true
pid=""
# The first present of each picture after the measuring started (a picture
# painted again after an expose is not a new one), paired with its finish.
tail -n +"$from_line" "$trace" | awk -v n="$frames" -v mode="$mode" '
  $1 == "frame_finished" { finished[$2] = $3; builds++ }
  $1 ~ /^presented_/ && !($2 in shown) && ($2 in finished) && count < n {
    shown[$2] = 1; count++; kind[$1]++
    print ($3 - finished[$2]) / 1000.0 > "/dev/stderr"
  }
  END {
    printf "%d pictures shown (%d as changed rows, %d whole) of %d finished, %s\n",
      count, kind["presented_rows"], kind["presented_whole"], builds, mode
  }' 2>"$trace.ms"
sort -n "$trace.ms" | awk '{ ms[NR] = $1 } END {
  if (NR == 0) { print "no picture was shown"; exit 1 }
  p50 = ms[int(0.50 * (NR - 1) + 0.5) + 1]; p95 = ms[int(0.95 * (NR - 1) + 0.5) + 1]
  printf "present latency (build finished -> present returned): p50 %.2f ms, p95 %.2f ms, max %.2f ms\n", p50, p95, ms[NR]
}'
rm -f "$trace.ms"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
