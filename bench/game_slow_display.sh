#!/usr/bin/env bash
# The game on a slow X display: a relay between the game and a private Xvfb
# holds back each of the server's answers by a set delay (added round trip
# of 0, 50, 100, 200 and 300 ms), as ssh -X over a long link does. For each
# delay it prints the time from the process start to the first picture and
# the waits for an answer of the X server made before it, by who made them
# (the runtime's own code, freeglut, the GL library), counted by a preloaded
# counter around libxcb's reply waits and connection set-ups.
#   bench/game_slow_display.sh [TESSALINE...]    (default: builds the game)
# With several executables (say, one built from an older commit), each is
# measured at each delay, side by side. Then, for the last executable, the
# key-to-pixel latency at the first prompt with LATENCY_DELAY_MS (200) added
# to each round trip, keys typed and the window read on the server itself,
# with the presents and the frames built in that time (a frame built while
# the window could not keep up is dropped for a newer one, not queued).
source "$(dirname "$0")/game_common.sh"
delays=(${DELAYS_MS:-0 50 100 200 300})
latency_delay="${LATENCY_DELAY_MS:-200}"
build_game_targets game_window_bench
if [ $# -eq 0 ]; then build_game_targets tessaline; set -- "$build/tessaline"; fi
work="$(mktemp -d)"
relay="" game=""
cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null
  [ -n "$relay" ] && kill "$relay" 2>/dev/null
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
cc -O2 -shared -fPIC -o "$work/reply_wait_counter.so" "$root/bench/slow_display/reply_wait_counter.c" -ldl -lpthread
server_socket="/tmp/.X11-unix/X${DISPLAY#:}"

# Starts the relay on a free display number with the given delay; sets relay
# and relay_display.
start_relay() { # delay_ms
  local number
  for _ in $(seq 50); do
    number=$(( 700 + RANDOM % 200 ))
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
  done
  python3 "$root/tests/window/slow_display/x11_delay_relay.py" "$number" "$server_socket" "$1" >"$work/relay.out" &
  relay=$!
  for _ in $(seq 300); do grep -q ready "$work/relay.out" 2>/dev/null && break; sleep 0.1; done
  relay_display=":$number"
}

printf '%-10s %8s %14s %9s %9s %9s %9s\n' "game" "delay" "first picture" "waits" "runtime" "freeglut" "gl"
for delay in "${delays[@]}"; do
  start_relay "$delay"
  for program in "$@"; do
    log="$work/waits" trace="$work/trace" start="$work/start"
    rm -f "$log" "$trace" "$start"
    REPLY_WAIT_LOG="$log" LD_PRELOAD="$work/reply_wait_counter.so" TESSALINE_TIMING_TRACE="$trace" \
      DISPLAY="$relay_display" python3 -c '
import os, sys, time
with open(sys.argv[1], "w") as f: f.write("process_start 0 %d\n" % (time.monotonic_ns() // 1000))
os.execv(sys.argv[2], sys.argv[2:])' "$start" "$program" 2>"$work/stderr" &
    game=$!
    for _ in $(seq 1200); do
      grep -q '^presented_' "$trace" 2>/dev/null && break
      [ "$(ps -o stat= -p "$game" 2>/dev/null | cut -c1)" = Z ] && break  # it ended by itself
      kill -0 "$game" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; game=""
    cat "$start" "$trace" 2>/dev/null | awk '$1 == "process_start" { s = $3 } $1 ~ /^presented_/ && !p { p = $3 }
      END { print s, p }' >"$work/times"
    read -r started pictured <"$work/times"
    name="$(basename "$(dirname "$program")")/$(basename "$program")"
    if [ -z "$pictured" ]; then
      printf '%-10s %5s ms %14s   %s\n' "${name:0:10}" "$delay" "none" "$(head -1 "$work/stderr")"
      continue
    fi
    awk -v p="$pictured" -v s="$started" -v d="$delay" -v n="${name:0:10}" '
      $2 <= p { all++; who[$3]++ }
      END { printf "%-10s %5s ms %11.2f s %9d %9d %9d %9d\n", n, d, (p - s) / 1e6, all, who["runtime"], who["freeglut"], who["gl"] }' "$log"
    [ -n "${SHOW_RUNTIME_WAITS:-}" ] && awk -v p="$pictured" '$2 <= p && $3 == "runtime" { print "   ", $4, $5 }' "$log" |
      sort | uniq -c
  done
  kill "$relay" 2>/dev/null; wait "$relay" 2>/dev/null || true; relay=""
done

program="${*: -1}"
start_relay "$latency_delay"
cat >"$work/slow_game" <<SCRIPT
#!/bin/sh
DISPLAY=$relay_display TESSALINE_TIMING_TRACE="$work/latency_trace" exec "$program" "\$@"
SCRIPT
chmod +x "$work/slow_game"
echo "key-to-pixel with $latency_delay ms added to each round trip ($program):"
# (The driver's reads of a window not yet shown make Xlib complain: left out.)
"$build/bench/window/game_window_bench" "$work/slow_game" --latency "${PRESSES:-20}" 2>&1 |
  grep -v -e '^X Error of failed request' -e 'of failed request' -e 'in output stream' -e '^XGetInputFocus returned' || true
awk '$1 ~ /^presented_/ { if (!first) first = $3; last = $3; presents++ } $1 == "frame_finished" { frames++ }
  END { if (presents > 1) printf "frames built %d, presented %d: %.1f presents a second over %.1f s\n",
        frames, presents, (presents - 1) / ((last - first) / 1e6), (last - first) / 1e6 }' "$work/latency_trace"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
