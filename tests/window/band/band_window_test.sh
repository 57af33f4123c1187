#!/usr/bin/env bash
# Presenting changed rows on a real display: a long random sequence of page
# changes shows in the window exact to the pixel after every round, also
# after an expose (unmap and map), a resize request and a full-screen round
# trip; then the same with presenting rows switched off (every present a
# whole swap).
#   band_window_test.sh <band_program>
set -uo pipefail
program="$1"
out="$(mktemp)"
fifo="$(mktemp -u)"
pid=""
trap 'exec 3>&- 2>/dev/null; rm -f "$out" "$fifo"; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

source "$(dirname "$0")/../common/window_test_lib.sh"

size_of() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

wait_for_size() { # expected size
  for _ in $(seq 50); do
    [ "$(size_of)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

run() { # rows|swap, rounds
  : >"$out"
  rm -f "$fifo"
  mkfifo "$fifo"
  "$program" "$1" "$2" <"$fifo" >"$out" 2>&1 &
  pid=$!
  exec 3>"$fifo"
  window="$(wait_for_window "$window_title" "$out")" || fail "$1: no window '$window_title' ready"
  echo "window $window" >&3
  local handled=0
  for _ in $(seq 2400); do
    grep -aq '^mismatch' "$out" && fail "$1: the window differs from the picture: $(grep -a '^mismatch' "$out")"
    grep -aq '^passed' "$out" && break
    local asked
    asked="$(grep -a '^do ' "$out" | sed -n "$((handled + 1))p")"
    case "$asked" in
      "do expose")
        xdotool windowunmap --sync "$window"
        xdotool windowmap --sync "$window"
        ;;
      "do resize")
        xdotool windowsize --sync "$window" 700 500 2>/dev/null || xdotool windowsize "$window" 700 500
        wait_for_size 640x400 || fail "$1: the window did not go back to the picture's size"
        ;;
      "do fullscreen")
        focus_window "$window"
        for _ in 1 2 3 4 5; do
          xdotool key alt+Return
          sleep 0.4
        done
        wait_for_size 640x400 || fail "$1: the window did not come back from full screen"
        ;;
    esac
    if [ -n "$asked" ]; then
      handled=$((handled + 1))
      echo "$1: $asked"
      echo done >&3
    fi
    sleep 0.1
  done
  grep -aq '^passed' "$out" || fail "$1: the sequence did not finish"
  presents="$(grep -a '^presents' "$out")"
  echo "$1: $(grep -a '^passed' "$out"), $presents (rows, whole)"
  exec 3>&-
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

run rows 150
read -r _ rows whole <<<"$presents"
[ "$rows" -gt 0 ] || fail "rows: no present of rows alone was made (is GLX_MESA_copy_sub_buffer missing?)"
run swap 50
read -r _ rows whole <<<"$presents"
[ "$rows" = 0 ] && [ "$whole" -gt 0 ] || fail "swap: $rows presents of rows with presenting rows switched off"
echo "PASS"
