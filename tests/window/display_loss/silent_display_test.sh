#!/usr/bin/env bash
# A display that takes the connection and never answers: a Unix socket in
# the X server's socket folder that accepts and stays silent, and a real
# X server stopped with SIGSTOP. The game must not wait for ever: within 10 s
# it ends with exit code 1 and one line on standard error that says the
# display does not answer.
#   silent_display_test.sh <tessaline>
set -uo pipefail
game="$1"
err="$(mktemp)"
listener=""
game_pid=""
source "$(dirname "$0")/../../../tools/private_xvfb.sh"
source "$(dirname "$0")/../common/window_test_lib.sh"
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$listener" ] && kill "$listener" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill -CONT "$xvfb_pid" 2>/dev/null
  stop_private_xvfb
  rm -f "$err" "${socket:-}"
}
trap cleanup EXIT
export TSAN_OPTIONS="${TSAN_OPTIONS:-}${TSAN_OPTIONS:+:}atexit_sleep_ms=0"
expected_line="tessaline: cannot open the window: the X display does not answer"

# Runs the game on DISPLAY=$1 and checks how it ends.
expect_clear_end() { # display, what it is
  local started="$EPOCHREALTIME"
  DISPLAY="$1" "$game" 2>"$err" >/dev/null &
  game_pid=$!
  local deadline=$(( ${started%.*} + 11 ))
  while kill -0 "$game_pid" 2>/dev/null && [ "${EPOCHREALTIME%.*}" -lt "$deadline" ]; do sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "$2: the game still waits 10 s after it started"
  wait "$game_pid"
  local code=$?
  game_pid=""
  local seconds
  seconds="$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')"
  [ "$code" = 1 ] || { cat "$err"; fail "$2: exit code $code, not 1"; }
  [ "$(cat "$err")" = "$expected_line" ] || { cat "$err"; fail "$2: standard error is not the one line expected"; }
  echo "$2: exit code 1 after $seconds s with \"$expected_line\""
}

# A free display number: no lock file, no socket.
mkdir -p /tmp/.X11-unix
for _ in $(seq 50); do
  number=$(( 600 + RANDOM % 300 ))
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
done
socket="/tmp/.X11-unix/X$number"
python3 -c '
import socket, sys, time
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(8)
print("listening", flush=True)
taken = []
while True:
    connection, _ = listener.accept()
    taken.append(connection)  # kept open, never answered
' "$socket" >/dev/null &
listener=$!
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || fail "the silent socket did not appear"
expect_clear_end ":$number" "a socket that accepts and stays silent"
kill "$listener" 2>/dev/null
listener=""
rm -f "$socket"

start_private_xvfb 600 || fail "the private X server did not start"
kill -STOP "$xvfb_pid"
expect_clear_end "$DISPLAY" "a stopped X server"
kill -CONT "$xvfb_pid"
