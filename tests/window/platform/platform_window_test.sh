#!/usr/bin/env bash
# The real platform on an X display of its own (DISPLAY; the test runs under
# tools/with_private_xvfb.sh): window place and size, the close button, key
# translation, Pause and Break, lock states and held keys, message boxes,
# resize and full screen, exit codes, no display, clock and sleeps.
#   platform_window_test.sh <platform_window_program> <send_close>
set -uo pipefail
program="$1"
send_close="$2"
work="$(mktemp -d)"
out="$work/out"
pid=""
cleanup() {
  exec 3>&- 2>/dev/null
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../common/window_test_lib.sh"
source "$(dirname "$0")/../common/key_events_lib.sh"

geometry() { # window id -> "x y w h"
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

geometry_is() { [ "$(geometry "$1")" = "$2" ]; }

command() { echo "$1" >&3; }

# ---- no display -----------------------------------------------------------------
env -u DISPLAY "$program" nodisplay >"$out" 2>"$work/err"
code=$?
[ "$code" = 0 ] || fail "nodisplay mode ended with $code"
grep -q '^init 0 no X display (DISPLAY is not set)$' "$out" ||
  fail "window_init without a display answered '$(grep '^init' "$out")'"
[ "$(grep '^A ' "$out" | tr '\n' ' ')" = "A no A ok " ] || fail "boxes without a display did not answer No and OK"
grep -q 'Unhandled Error #9' "$work/err" && grep -q 'Subscript out of range' "$work/err" ||
  fail "a box without a display did not go to standard error"
grep -q '^L 0 0 0$' "$out" && grep -q '^D 0$' "$out" || fail "keyboard state without a display was not all off"
echo "no display: window_init false, boxes on standard error"

# ---- clock and sleeps -------------------------------------------------------------
"$program" clock >"$out" 2>&1 || fail "clock mode failed"
read -r _ _ start _ short _ zero _ calendar _ local _ precision _ <<<"$(cat "$out")"
[ "$start" -lt 1000 ] || fail "clock_ms was $start ms at the start of main"
[ "$short" = 0 ] || fail "$short of the sleeps were shorter than asked"
[ "$zero" -ge 200 ] && [ "$zero" -le 2500 ] || fail "1000 sleep_ms(0) took $zero ms (expected 0.2-2.5 s)"
[ "$calendar" = 1 ] && [ "$local" = 1 ] || fail "calendar or local time unavailable"
[ "$precision" = 3 ] || fail "x87 precision control $precision after set_extended_precision, expected 3"
echo "clock: $(cat "$out")"

# ---- arithmetic fault -------------------------------------------------------------
"$program" fault >"$out" 2>&1
code=$?
[ "$code" = 0 ] && grep -q '^fault$' "$out" ||
  fail "a division by zero ended with $code and '$(tr '\n' ' ' <"$out")', expected the handler and 0"
echo "arithmetic fault: integer division by zero reached the handler"

# ---- the window ---------------------------------------------------------------------
mkfifo "$work/in"
: >"$out"
# Appending, so that the checks can empty the file between steps.
"$program" window <"$work/in" >>"$out" 2>&1 &
pid=$!
exec 3>"$work/in"
wait_for_line '^ready 1' || fail "the event loop did not start"
grep -q '^gl 1 rows 1 $' "$out" || fail "OpenGL extensions and present_rows: $(grep '^gl' "$out")"
game="$(wait_for_window "$window_title")" || fail "no window '$window_title'"
[ "$(geometry "$game")" = "0 0 640 400" ] || fail "window geometry '$(geometry "$game")', expected 0 0 640 400"
xprop -id "$game" WM_NORMAL_HINTS | grep -q 'minimum size: 640 by 400' &&
  xprop -id "$game" WM_NORMAL_HINTS | grep -q 'maximum size: 640 by 400' || fail "the window can be resized"
echo "window: 640 x 400 at (0, 0), fixed size"
# The icon: width, height and pixels of each image, as 32-bit numbers.
icon="$(xprop -id "$game" -f _NET_WM_ICON 32c _NET_WM_ICON)"
[ "$icon" = "_NET_WM_ICON(CARDINAL) = 2, 1, 4278190335, 16777215, 1, 1, 2147483648" ] ||
  fail "window icon: '$icon'"
echo "window icon: two images, the empty one skipped"

# ---- the close button ---------------------------------------------------------------
: >"$out"
"$send_close" "$game" 25 || fail "could not send WM_DELETE_WINDOW"
close_calls_are() { [ "$(grep -c '^X$' "$out")" = "$1" ]; }
eventually close_calls_are 25 || fail "$(grep -c '^X$' "$out") of 25 close messages reached close_button"
xwininfo -id "$game" | grep -q 'IsViewable' || fail "the window did not survive the close button"
kill -0 "$pid" 2>/dev/null || fail "the process ended on the close button"
echo "close button: 25 messages, 25 calls, window kept"

# ---- keys ------------------------------------------------------------------------------
focus_window "$game"
sleep 0.2
# The KeySym table: the rows every back end gives alike, and how X reports
# Ctrl+Pause (Pause with Ctrl held) and Ctrl+Scroll Lock.
x11_key_rows=(
  "ctrl+Pause|K 100306 1 * -1; K 100019 1 2 -1; K 100306 0 * -1; K 100019 0 0 -1"
  "ctrl+Scroll_Lock|K 100306 1 * -1; K 100302 1 2 -1; K 100306 0 * -1; K 100302 0 0 -1"
)
expect_key_rows "${common_key_rows[@]}" "${x11_key_rows[@]}"
echo "keys: $(( ${#common_key_rows[@]} + ${#x11_key_rows[@]} )) rows of the KeySym table"

# Caps Lock: upper case without Shift among the modifiers; the lock state.
: >"$out"
xdotool key Caps_Lock
sleep 0.2
command locks
wait_for_line '^L ' || fail "no lock report"
grep -q '^L 1 0 0$' "$out" || fail "Caps Lock on read as '$(grep '^L' "$out")'"
expect_keys "K 0 1 0 65; K 0 0 0 65" a
xdotool key Caps_Lock
: >"$out"
xdotool key Scroll_Lock
sleep 0.2
command locks
wait_for_line '^L ' || fail "no lock report"
grep -q '^L 0 0 1$' "$out" || fail "Scroll Lock on read as '$(grep '^L' "$out")'"
xdotool key Scroll_Lock
: >"$out"
xdotool key Num_Lock
sleep 0.2
command locks
wait_for_line '^L ' || fail "no lock report"
grep -q '^L 0 1 0$' "$out" || fail "Num Lock on read as '$(grep '^L' "$out")'"
xdotool key Num_Lock
sleep 0.2
: >"$out"
command locks
wait_for_line '^L ' || fail "no lock report"
grep -q '^L 0 0 0$' "$out" || fail "the locks did not all go off: '$(grep '^L' "$out")'"
echo "lock states: Caps Lock, Num Lock, Scroll Lock"

# Held keys.
: >"$out"
xdotool keydown Shift_L keydown Control_L
sleep 0.2
command down
wait_for_line '^D ' || fail "no held-key report"
xdotool keyup Control_L keyup Shift_L
grep -q '^D 1 0 1 0 0 0 0$' "$out" || fail "held keys read as '$(grep '^D' "$out")', expected left Shift and left Ctrl"
echo "held keys: left Shift and left Ctrl"

# Auto-repeat: repeated presses, one release.
: >"$out"
xdotool keydown x
sleep 1.5
xdotool keyup x
wait_for_line '^K 0 0 0 120$' && sleep 0.2
presses="$(grep -c '^K 0 1 0 120$' "$out")"
releases="$(grep -c '^K 0 0 0 120$' "$out")"
[ "$presses" -gt 3 ] && [ "$releases" = 1 ] || fail "holding x gave $presses presses and $releases releases"
echo "auto-repeat: $presses presses, 1 release"

# ---- message boxes ---------------------------------------------------------------------
box_answer() { # command, key or "click-no", expected answer
  : >"$out"
  command "$1"
  local box
  box="$(wait_for_window 'Platform Box')" || fail "no box for '$1'"
  sleep 0.3
  if [ "$2" = click-no ]; then
    read -r bx by bw bh <<<"$(geometry "$box")"
    # The No button: right-aligned, 80 px wide, 16 px from the right edge.
    xdotool mousemove $(( bx + bw - 16 - 40 )) $(( by + bh - 20 )) click 1
  else
    focus_window "$box"
    xdotool key "$2"
  fi
  wait_for_line '^A ' || fail "the box '$1' was not answered by $2"
  grep -q "^A $3\$" "$out" || fail "the box '$1' answered '$(grep '^A' "$out")' to $2, expected $3"
  for _ in $(seq 50); do xdotool search --name '^Platform Box$' >/dev/null 2>&1 || break; sleep 0.1; done
}

# Centred over the game window and transient for it; a look at it for the
# record. (That the game takes no key presses while a box is open is the
# runtime's rule, tested with key intake.)
: >"$out"
command "box yes_no"
box="$(wait_for_window 'Platform Box')" || fail "no box"
sleep 0.3
read -r bx by bw bh <<<"$(geometry "$box")"
[ $(( bx + bw / 2 )) -ge 318 ] && [ $(( bx + bw / 2 )) -le 322 ] &&
  [ $(( by + bh / 2 )) -ge 198 ] && [ $(( by + bh / 2 )) -le 202 ] ||
  fail "the box at '$bx $by $bw $bh' is not centred over the game window"
xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$game")" || fail "the box is not transient for the game window"
if [ -n "${PLATFORM_BOX_PNG:-}" ]; then
  xwd -root -silent | convert xwd:- "$PLATFORM_BOX_PNG" 2>/dev/null || true
fi
focus_window "$box"
xdotool key Return
wait_for_line '^A ' || fail "Enter did not answer the box"
grep -q '^A yes$' "$out" || fail "Enter answered '$(grep '^A' "$out")', expected yes"
echo "box: centred over and transient for the game window"
sleep 0.3
box_answer "box yes_no" Escape no
box_answer "box yes_no" n no
box_answer "box yes_no" click-no no
box_answer "box ok" Return ok
box_answer "box ok" Escape ok
echo "boxes: Enter yes, Escape no, N no, a click on No, OK boxes answer ok"

# The keyboard focus went back to the game window.
sleep 0.3
expect_keys "K 0 1 0 99; K 0 0 0 99" c
echo "box: the keyboard focus returns to the game window"

# ---- resize and full screen -----------------------------------------------------------
: >"$out"
command "resize 800 500"
wait_for_line '^R 800 500$' || fail "resize did not reach reshape"
eventually geometry_is "$game" "0 0 800 500" || fail "resized geometry '$(geometry "$game")'"
read -r sw sh <<<"$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')"
command fullscreen
eventually geometry_is "$game" "0 0 $sw $sh" || fail "full screen geometry '$(geometry "$game")', expected 0 0 $sw $sh"
command "resize 640 400"
eventually geometry_is "$game" "0 0 640 400" || fail "back from full screen: '$(geometry "$game")'"
# With no window manager to remember it, the window's place must survive
# full screen too, round after round.
xdotool windowmove "$game" 300 200
eventually geometry_is "$game" "300 200 640 400" || fail "moved window at '$(geometry "$game")', expected 300 200 640 400"
for round in 1 2 3; do
  command fullscreen
  eventually geometry_is "$game" "0 0 $sw $sh" || fail "round $round: full screen geometry '$(geometry "$game")'"
  command "resize 640 400"
  eventually geometry_is "$game" "300 200 640 400" ||
    fail "round $round: back from full screen at '$(geometry "$game")', expected 300 200 640 400"
done
echo "window: resize, full screen and back, in place"

# ---- exit code ---------------------------------------------------------------------------
command "exit 3"
wait_for_exit
[ "$code" = 3 ] || fail "exit_process(3) from another thread ended with $code"
echo "exit_process: code 3 while the event loop ran"
echo "platform window: all checks passed"
