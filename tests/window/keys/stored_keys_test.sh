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
  window="$(wait_for_window "$window_title" "$out")" || fail "no window '$window_title' ready"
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

# The rows of the shared table (tests/keys/stored_keys.txt) marked "x", as
# "xdotool keys|stored entries|key hits". xdotool lets go of the modifiers
# before the key, so the key's release is the table's "release alone".
table="$(dirname "$0")/../../keys/stored_keys.txt"
declare -A code_of=()
while read -r word name value; do
  if [ "$word" = name ]; then code_of[$name]="$value"; fi
done <"$table"
value_of() { # a name, one character or a decimal number
  if [ -n "${code_of[$1]:-}" ]; then echo "${code_of[$1]}"
  elif [ ${#1} = 1 ]; then printf '%d' "'$1"
  else echo "$1"; fi
}
rows=()
while IFS='|' read -r runners chord stored hits alone; do
  [[ "$runners" == "keys "*x* ]] || continue
  read -r -a parts <<<"${chord//+/ }"
  key="${parts[-1]}"
  unset 'parts[-1]'
  keys="" presses="" releases=""
  for modifier in "${parts[@]}"; do
    case "$modifier" in
      Shift) keys+="shift+"; code="${code_of[LeftShift]}" ;;
      Ctrl) keys+="ctrl+"; code="${code_of[LeftCtrl]}" ;;
      Alt) keys+="alt+"; code="${code_of[LeftAlt]}" ;;
      *) fail "no xdotool modifier '$modifier' in the row '$chord'" ;;
    esac
    presses+="$code "
    releases="-$code $releases"
  done
  case "$key" in
    Enter) keys+=Return ;;
    Backspace) keys+=BackSpace ;;
    ?) keys+="${key,,}" ;;
    *) keys+="$key" ;;
  esac
  entries=""
  for entry in $stored; do
    [ "$entry" = - ] && continue
    character="${entry%%:*}"
    [ "$character" = 0 ] && entries+="0,${entry#*:} " || entries+="$character "
  done
  key_presses=""
  for token in $hits; do
    [[ "$token" == -?* ]] || key_presses+="$(value_of "$token") "
  done
  alone="$(echo $alone)"
  expected_hits="$presses$key_presses$releases-$(value_of "${alone#-}")"
  rows+=("$keys|${entries% }|$expected_hits")
done <"$table"
[ ${#rows[@]} -gt 0 ] || fail "no rows for xdotool in $table"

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
