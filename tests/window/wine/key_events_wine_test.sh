#!/usr/bin/env bash
# The Win32 window's key events under Wine: the table of virtual keys and
# the characters of the key messages (WM_CHAR and its kin are swallowed, so
# every character comes once, with its key), row by row against the same
# keys as the X11 window test, with Windows' own Ctrl+Pause (the Cancel
# key, released as Pause) and Ctrl+Scroll Lock.
#   key_events_wine_test.sh <platform_window_program.exe>
set -uo pipefail
source "$(dirname "$0")/../common/window_test_lib.sh"
source "$(dirname "$0")/../common/key_events_lib.sh"
use_output_file

start_logged "$1" window
wait_for_line '^ready 1' || fail "the event loop did not start"
grep -q '^gl 1 rows 0 $' "$out" || fail "OpenGL extensions and present_rows: $(grep '^gl' "$out")"
window="$(wait_for_window "$window_title")" || fail "no window '$window_title'"
xdotool mousemove --window "$window" 320 200 click 1
sleep 0.5

# Wine passes the lock keys' own toggles on as extra key messages after the
# first press: only the beginning of Ctrl+Scroll Lock is fixed.
win32_key_rows=(
  "ctrl+Pause|K 100306 1 * -1; K 100318 1 2 -1; K 100306 0 * -1; K 100019 0 0 -1"
  "ctrl+Scroll_Lock|K 100306 1 * -1; K 100302 1 2 -1; ..."
)
expect_key_rows "${common_key_rows[@]}" "${win32_key_rows[@]}"
echo "keys under Wine: $(( ${#common_key_rows[@]} + ${#win32_key_rows[@]} )) rows of the virtual-key table"
