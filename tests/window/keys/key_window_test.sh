#!/usr/bin/env bash
# Keyboard on a real X display: typed keys reach both queues in order; Pause
# holds the program at its next statement and the next key resumes it (that
# key is swallowed); Ctrl+Break and Ctrl+Scroll Lock end the process with 0;
# the close button during the closing prompt ends it with 0 (the time it
# took is printed).
#   key_window_test.sh <key_echo_program> <send_close>
set -uo pipefail
program="$1"
send_close="$2"
out="$(mktemp)"
pid=""
trap 'rm -f "$out"; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

source "$(dirname "$0")/../common/window_test_lib.sh"

# Starts the program in a mode and waits for its window and its "ready".
start() {
  : >"$out"
  "$program" "$1" >>"$out" 2>&1 &  # append: the file is emptied between checks
  pid=$!
  window="$(wait_for_window "$window_title" "$out")" || fail "no window '$window_title' ready ($1)"
  focus_window "$window"
  sleep 0.2
}

# The report lines of one kind, joined by spaces.
lines_of() { grep -a "^$1 " "$out" | cut -d' ' -f2 | tr '\n' ' ' | sed 's/ $//'; }
heartbeats() { grep -ac '^B ' "$out"; }
lines_of_are() { [ "$(lines_of "$1")" = "$2" ]; }
# The program has run no statement for 0.3 s.
heartbeats_still() { local before; before="$(heartbeats)"; sleep 0.3; [ "$(heartbeats)" = "$before" ]; }
heartbeats_past() { [ "$(heartbeats)" -gt "$1" ]; }

# --- typed keys reach both queues in order ---------------------------------
start echo
xdotool key --delay 60 a Up Return
eventually lines_of_are H "97 -97 18432 -18432 13 -13"
[ "$(lines_of S)" = "97 0,72 13" ] || fail "key strings were '$(lines_of S)', expected '97 0,72 13'"
[ "$(lines_of H)" = "97 -97 18432 -18432 13 -13" ] ||
  fail "key hits were '$(lines_of H)', expected '97 -97 18432 -18432 13 -13'"

# --- Pause holds the program, the next key resumes it and is swallowed -----
: >"$out"
xdotool key Pause
eventually heartbeats_still || fail "the program kept running statements after Pause"
before="$(heartbeats)"
sleep 0.5
[ "$(heartbeats)" = "$before" ] || fail "the program kept running statements while paused"
xdotool key b
eventually heartbeats_past "$before" || fail "the key after Pause did not resume the program"
eventually lines_of_are H "-100019 -98"
[ "$(lines_of S)" = "" ] || fail "the resuming key reached the key-string queue: '$(lines_of S)'"
[ "$(lines_of H)" = "-100019 -98" ] || fail "key hits around the pause were '$(lines_of H)', expected '-100019 -98'"

# --- Ctrl+Break ends the process with 0, and so does Ctrl+Scroll Lock -----
xdotool key ctrl+Break
wait_for_exit
[ "$code" = 0 ] || fail "Ctrl+Break ended with '$code', expected 0"
start echo
xdotool key ctrl+Scroll_Lock
wait_for_exit
[ "$code" = 0 ] || fail "Ctrl+Scroll Lock ended with '$code', expected 0"

# --- the close button during the closing prompt ----------------------------
start prompt
sleep 0.3
"$send_close" "$window" || fail "could not send WM_DELETE_WINDOW"
# Timed with bash's own clock and builtins, so that the polling forks nothing.
started="$EPOCHREALTIME"
deadline=$(( ${started%.*} + 5 ))
while kill -0 "$pid" 2>/dev/null && [ "${EPOCHREALTIME%.*}" -lt "$deadline" ]; do :; done
ended="$EPOCHREALTIME"
wait_for_exit
[ "$code" = 0 ] || fail "the close button during the prompt ended with '$code', expected 0"
elapsed_ms=$(( (${ended/./} - ${started/./}) / 1000 ))
echo "close button during the prompt: process ended ${elapsed_ms} ms after the message was sent"
echo "keys: all checks passed"
