#!/usr/bin/env bash
# The keys the runtime stores from real key events, the same on every
# window back end: the key-string entries (S, decimal bytes) and the
# key-hit values (H) of the keys whose PC rules the window back ends once
# each wrote themselves (Ctrl+Backspace, Ctrl+Enter, Ctrl+J, Delete,
# Shift+Tab, Ctrl letters), then Ctrl+Scroll Lock and Ctrl+Break, which
# end the program with exit code 0. Between them: Alt pressed in the window,
# the focus moved to another window and Alt released there; back in the
# window, Enter is stored as Enter, not taken as Alt+Enter. The program is a Linux build of
# key_echo_program or a Windows one (.exe, under Wine). xdotool lets go of
# the modifiers of a chord before its key, so the key is released without
# them.
#   stored_keys_test.sh <key_echo_program>
set -uo pipefail
program="$1"
source "$(dirname "$0")/../common/window_test_lib.sh"
use_output_file

# Starts the program in echo mode and waits for its window and "ready".
start() {
  : >"$out"
  start_logged "$program" echo
  window="$(wait_for_window Untitled "$out")" || fail "no window 'Untitled' ready"
  give_focus
}

# Under Wine the X focus and a click: a click alone does not take the focus
# back from another window.
give_focus() {
  if [[ "$program" == *.exe ]]; then
    focus_window "$window"
    xdotool mousemove --window "$window" 320 200 click 1
  else
    focus_window "$window"
  fi
  sleep 0.3
}

lines_of() { grep -a "^$1 " "$out" | cut -d' ' -f2 | tr '\n' ' ' | sed 's/ $//'; }
lines_of_are() { [ "$(lines_of "$1")" = "$2" ]; }

# xdotool keys | stored entries | key hits
rows=(
  "a|97|97 -97"
  "ctrl+a|1|100306 97 -100306 -97"
  "ctrl+shift+a|1|100306 100304 65 -100304 -100306 -97"
  "ctrl+j|10|100306 13 -100306 -106"
  "ctrl+Return|10|100306 13 -100306 -13"
  "ctrl+BackSpace|0,147|100306 21248 -100306 -8"
  "Delete|0,83|21248 -21248"
  "shift+Tab|0,15|100304 9 -100304 -9"
)

start
for row in "${rows[@]}"; do
  IFS='|' read -r keys entries hits <<<"$row"
  : >"$out"
  # shellcheck disable=SC2086  # the key names are separate arguments
  xdotool key --delay 60 $keys
  eventually lines_of_are H "$hits" && sleep 0.2 && lines_of_are H "$hits" ||
    fail "'$keys' gave the key hits '$(lines_of H)', expected '$hits'"
  lines_of_are S "$entries" || fail "'$keys' stored '$(lines_of S)', expected '$entries'"
done
echo "stored keys: ${#rows[@]} rows"

xlogo -title "elsewhere-$$" -geometry 200x200+700+0 >/dev/null 2>&1 &
other=$!
other_window="$(wait_for_window "elsewhere-$$")" || { kill "$other"; fail "no xlogo window"; }
: >"$out"
xdotool keydown Alt_L
eventually lines_of_are H "100308" || fail "Alt down gave the key hits '$(lines_of H)'"
xdotool windowfocus --sync "$other_window" 2>/dev/null || xdotool windowfocus "$other_window"
sleep 0.3
xdotool keyup Alt_L
sleep 0.3
give_focus
xdotool key Return
kill "$other"
eventually lines_of_are H "100308 13 -13" && sleep 0.2 && lines_of_are H "100308 13 -13" ||
  fail "Enter after Alt was released elsewhere gave the key hits '$(lines_of H)', expected '100308 13 -13'"
lines_of_are S "13" || fail "Enter after Alt was released elsewhere stored '$(lines_of S)', expected '13'"
echo "stored keys: Enter after the focus came back from a window that took Alt's release is Enter"

# The ways out by key; the window may be gone before xdotool's releases.
for way in ctrl+Scroll_Lock ctrl+Pause; do
  [ -n "$pid" ] || start
  xdotool key --delay 60 "$way" 2>/dev/null
  wait_for_exit || fail "$way did not end the program"
  [ "$code" = 0 ] || fail "$way ended the program with '$code', expected 0"
done
echo "stored keys: Ctrl+Scroll Lock and Ctrl+Break end the program with 0"
