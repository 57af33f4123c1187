#!/usr/bin/env bash
# The error dialog on a real X display: the caption names the error, Enter
# (Yes) continues with the next statement, Escape (No) ends the process with
# exit code 0; a fatal code shows its box and ends with 0.
set -uo pipefail
program="$1"
out="$(mktemp)"
pid=""
trap 'rm -f "$out"; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

source "$(dirname "$0")/../common/window_test_lib.sh"

"$program" dialog >"$out" 2>&1 &
pid=$!
box="$(wait_for_window 'Unhandled Error #9')" || fail "no 'Unhandled Error #9' dialog"
grep -q continued "$out" && fail "the statement after the error ran before the answer"
press_key_in "$box" Return
wait_for_line continued || fail "Yes did not continue with the next statement"
box="$(wait_for_window 'Unhandled Error #9')" || fail "no second dialog"
press_key_in "$box" Escape
wait_for_exit
[ "$code" = 0 ] || fail "No ended with '$code', expected 0"

"$program" fatal >"$out" 2>&1 &
pid=$!
box="$(wait_for_window 'Critical Error #12')" || fail "no 'Critical Error #12' box"
press_key_in "$box" Return
wait_for_exit
[ "$code" = 0 ] || fail "the fatal box ended with '$code', expected 0"
echo "error dialog: all checks passed"
