#!/usr/bin/env bash
# Kills the X server under the running game, 20 times: right after start,
# in the introduction, at the command prompt, while keys are typed, in the
# help screen and at the closing prompt, alternating SIGTERM and SIGKILL.
# Every run must end with exit code 1 (no signal, so no core), with exactly
# one line on standard error and nothing else there (no sanitizer report).
# The runs right after start may find no server at all at connection time,
# which ends the same way with the line for a missing display.
# The time from the server's end to the game's end is printed; still
# running 10 s after the kill counts as a hang (a sanitizer build on a busy
# machine is slow, a hung game never ends).
#   display_loss_test.sh <tessaline> [runs]
set -uo pipefail
game="$1"
runs="${2:-20}"
err="$(mktemp)"
pid=""
source "$(dirname "$0")/../../../tools/private_xvfb.sh"
source "$(dirname "$0")/../common/window_test_lib.sh"
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  stop_private_xvfb
  rm -f "$err"
}
trap cleanup EXIT

# The server process has ended (it is gone or a zombie not yet reaped).
server_gone() { [ ! -e "/proc/$xvfb_pid" ] || grep -q '^[0-9]* ([^)]*) Z' "/proc/$xvfb_pid/stat" 2>/dev/null; }

# ThreadSanitizer sleeps a second in _exit by default, to catch threads that
# race the exit; the game ends with _exit while its other threads still run,
# by design, so that sleep would only be counted as the game's time.
export TSAN_OPTIONS="${TSAN_OPTIONS:-}${TSAN_OPTIONS:+:}atexit_sleep_ms=0"

expected_line="tessaline: lost the connection to the X display"
waits=(start introduction prompt typing help closing)
signals=(TERM KILL)
slowest_ms=0
for ((run = 0; run < runs; ++run)); do
  wait_kind="${waits[run % ${#waits[@]}]}"
  signal="${signals[run % 2]}"
  start_private_xvfb 600 || fail "run $run: the private X server did not start"
  "$game" 2>"$err" >/dev/null &
  pid=$!
  if [ "$wait_kind" = start ]; then
    sleep "0.0$((run % 10))"
  else
    window="$(wait_for_window "$window_title")" || { cat "$err"; fail "run $run: no game window"; }
    sleep 0.4
    case "$wait_kind" in
      prompt) press_key_in "$window" Return; sleep 0.3; press_key_in "$window" Return; sleep 0.3 ;;
      typing | help | closing)
        press_key_in "$window" Return; sleep 0.3; press_key_in "$window" Return; sleep 0.3
        case "$wait_kind" in
          typing) xdotool type --delay 5 "look around the room and take everything" & ;;
          help) xdotool type --delay 20 help; xdotool key Return; sleep 0.3 ;;
          closing) xdotool type --delay 20 quit; xdotool key Return; sleep 0.3 ;;
        esac
        sleep 0.1 ;;
    esac
  fi
  kill -0 "$pid" 2>/dev/null || fail "run $run ($wait_kind): the game had ended before the server went away"
  kill "-$signal" "$xvfb_pid"
  killed="$EPOCHREALTIME"
  deadline=$(( ${killed%.*} + 10 ))
  # A server told to end (SIGTERM) takes a moment to close its connections:
  # the game's time counts from the server's death.
  gone=""
  while kill -0 "$pid" 2>/dev/null && [ "${EPOCHREALTIME%.*}" -lt "$deadline" ]; do
    [ -z "$gone" ] && server_gone && gone="$EPOCHREALTIME"
    sleep 0.005
  done
  ended="$EPOCHREALTIME"
  [ -z "$gone" ] && server_gone && gone="$ended"
  [ -n "$gone" ] || gone="$killed"
  kill -0 "$pid" 2>/dev/null && fail "run $run ($wait_kind, SIG$signal): the game still runs 10 s after its X server went away"
  wait "$pid"
  code=$?
  pid=""
  wait 2>/dev/null  # xdotool and the server
  elapsed_ms=$(( (${ended/./} - ${gone/./}) / 1000 ))
  (( elapsed_ms < 0 )) && elapsed_ms=0
  (( elapsed_ms > slowest_ms )) && slowest_ms=$elapsed_ms
  [ "$code" = 1 ] || { cat "$err"; fail "run $run ($wait_kind, SIG$signal): exit code $code, expected 1"; }
  # Killed right after the start, the server may be gone before the game
  # connects: then the line is the one for a missing display.
  line="$(cat "$err")"
  [ "$line" = "$expected_line" ] || { [ "$wait_kind" = start ] && [[ "$line" == "tessaline: cannot open the window"* ]]; } ||
    { echo "--- standard error ---"; cat "$err"; fail "run $run ($wait_kind, SIG$signal): standard error is not the one line expected"; }
  echo "run $run: $wait_kind, SIG$signal: exit 1, ${elapsed_ms} ms after the server ended"
done
echo "display loss: $runs runs, every one exit 1 with one line; slowest end ${slowest_ms} ms after the server"
