#!/usr/bin/env bash
# Start to first picture of the real game, N starts (default 10): from the
# moment the process is started (taken on the machine's monotonic clock just
# before the exec) to the return of the window's first present call, which
# the game writes itself (TESSALINE_TIMING_TRACE). Also the part of it
# before the runtime's start-up begins (loading the program and its
# libraries). Prints the median and the largest of each.
source "$(dirname "$0")/game_common.sh"
starts="${1:-10}"
build_game_targets tessaline
work="$(mktemp -d)"
pid=""
trap 'stop_xvfb; [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
for run in $(seq "$starts"); do
  trace="$work/trace$run"
  # The launcher notes the time and becomes the game (exec keeps the pid).
  TESSALINE_TIMING_TRACE="$trace" python3 -c '
import os, sys, time
with open(sys.argv[1], "w") as f: f.write("process_start 0 %d\n" % (time.monotonic_ns() // 1000))
os.execv(sys.argv[2], sys.argv[2:])' "$work/start$run" "$build/tessaline" &
  pid=$!
  for _ in $(seq 200); do
    grep -q '^presented_' "$trace" 2>/dev/null && break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  pid=""
  cat "$work/start$run" "$trace" | awk '
    $1 == "process_start" { start = $3 }
    $1 == "runtime_start" { runtime = $3 }
    $1 ~ /^presented_/ && !picture { picture = $3 }
    END { if (picture) printf "%.1f %.1f\n", (picture - start) / 1000, (runtime - start) / 1000 }' |
    tee -a "$work/figures" | awk -v run="$run" '{ printf "start %2d: first picture after %6.1f ms (runtime start-up from %5.1f ms)\n", run, $1, $2 }'
  sleep 0.5
done
[ -s "$work/figures" ] || { echo "the game never showed a picture"; exit 1; }
summary() { # column, label
  sort -n -k"$1,$1" "$work/figures" | awk -v c="$1" -v label="$2" '{ v[NR] = $c } END {
    printf "%-44s median %6.1f ms, max %6.1f ms (%d starts)\n", label, v[int((NR - 1) / 2) + 1], v[NR], NR }'
}
summary 1 "start to first picture:"
summary 2 "  of which before the runtime's start-up:"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
