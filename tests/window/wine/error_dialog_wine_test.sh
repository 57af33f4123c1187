#!/usr/bin/env bash
# The error dialog of the Windows build under Wine (MessageBoxA): the box
# carries the error's caption and text (the line of the failing statement,
# the message and the question), Yes (Enter) continues with the next
# statement, No (its N key) ends the process with exit code 0; a fatal code
# shows its box and ends with 0.
#   error_dialog_wine_test.sh <error_dialog_program.exe> <box_text.exe>
set -uo pipefail
program="$1"
box_text="$2"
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

# One of the box's controls holds exactly the text given (line breaks as \n);
# the others are its buttons.
expect_box_text() { # caption, text
  local controls
  controls="$(wine "$box_text" "$1" 2>&1 | tr -d '\r')"
  grep -qxF "$2" <<<"$controls" || fail "the '$1' box says '$(tr '\n' '|' <<<"$controls")', expected '$2'"
}

wine "$program" dialog >"$out" 2>&1 &
pid=$!
wait_for_window 'Unhandled Error #9' >/dev/null || fail "no 'Unhandled Error #9' box"
grep -q continued "$out" && fail "the statement after the error ran before the answer"
expect_box_text 'Unhandled Error #9' 'Line: 57 (in main module)\nSubscript out of range\nContinue?'
answer 'Unhandled Error #9' Return
wait_for_line continued || fail "Yes did not continue with the next statement"
expect_box_text 'Unhandled Error #9' 'Line: 60 (in main module)\nSubscript out of range\nContinue?'
answer 'Unhandled Error #9' n
wait_for_exit
[ "$code" = 0 ] || fail "No ended with '$code', expected 0"

wine "$program" fatal >"$out" 2>&1 &
pid=$!
expect_box_text 'Critical Error #12' 'Out of memory'
answer 'Critical Error #12' Return
wait_for_exit
[ "$code" = 0 ] || fail "the fatal box ended with '$code', expected 0"
echo "error dialog under Wine: all checks passed"
