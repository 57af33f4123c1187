#!/usr/bin/env bash
# The error dialog of the Windows build under Wine (MessageBoxA): the box
# carries the error's caption, Yes (Enter) continues with the next
# statement, No (its N key) ends the process with exit code 0; a fatal code
# shows its box and ends with 0.
#   error_dialog_wine_test.sh <error_dialog_program.exe>
set -uo pipefail
program="$1"
out="$(mktemp)"
pid=""
trap 'rm -f "$out"; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

source "$(dirname "$0")/../common/window_test_lib.sh"

# Presses a key in a box other than the one answered before (`answered`):
# Wine gives a box the keys once it has the focus.
answered=""
answer() { # caption, key
  local box=""
  for _ in $(seq 100); do
    box="$(xdotool search --name "^$1\$" 2>/dev/null | grep -vx "${answered:-none}" | head -1)"
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no '$1' box"
  focus_window "$box"
  xdotool key --clearmodifiers "$2"
  answered="$box"
}

wine "$program" dialog >"$out" 2>&1 &
pid=$!
wait_for_window 'Unhandled Error #9' >/dev/null || fail "no 'Unhandled Error #9' box"
grep -q continued "$out" && fail "the statement after the error ran before the answer"
answer 'Unhandled Error #9' Return
wait_for_line continued || fail "Yes did not continue with the next statement"
answer 'Unhandled Error #9' n
wait_for_exit
[ "$code" = 0 ] || fail "No ended with '$code', expected 0"

wine "$program" fatal >"$out" 2>&1 &
pid=$!
answer 'Critical Error #12' Return
wait_for_exit
[ "$code" = 0 ] || fail "the fatal box ended with '$code', expected 0"
echo "error dialog under Wine: all checks passed"
