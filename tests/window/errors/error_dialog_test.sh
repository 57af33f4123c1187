#!/usr/bin/env bash
# The error dialog on a real X display: the caption names the error, Enter
# (Yes) continues with the next statement, Escape (No) ends the process with
# exit code 0; a fatal code shows its box and ends with 0.
set -uo pipefail
program="$1"
out="$(mktemp)"
trap 'rm -f "$out"; kill "$pid" 2>/dev/null' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Waits up to 10 s for a window with exactly this name; prints its id.
wait_for_window() {
  local id
  for _ in $(seq 100); do
    id="$(xdotool search --name "^$1\$" 2>/dev/null | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

answer() { # window id, key
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  xdotool key --clearmodifiers "$2"
}

# Waits up to 5 s for the process to end and sets `code` to its exit code.
# (It runs in this shell: a `wait` inside $(...) cannot reap our child.)
wait_for_exit() {
  code="still running"
  for _ in $(seq 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      return 0
    fi
    sleep 0.1
  done
}

"$program" dialog >"$out" 2>&1 &
pid=$!
box="$(wait_for_window 'Unhandled Error #9')" || fail "no 'Unhandled Error #9' dialog"
grep -q continued "$out" && fail "the statement after the error ran before the answer"
answer "$box" Return
for _ in $(seq 50); do grep -q continued "$out" && break; sleep 0.1; done
grep -q continued "$out" || fail "Yes did not continue with the next statement"
box="$(wait_for_window 'Unhandled Error #9')" || fail "no second dialog"
answer "$box" Escape
wait_for_exit
[ "$code" = 0 ] || fail "No ended with '$code', expected 0"

"$program" fatal >"$out" 2>&1 &
pid=$!
box="$(wait_for_window 'Critical Error #12')" || fail "no 'Critical Error #12' box"
answer "$box" Return
wait_for_exit
[ "$code" = 0 ] || fail "the fatal box ended with '$code', expected 0"
echo "error dialog: all checks passed"
