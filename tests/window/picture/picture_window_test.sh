#!/usr/bin/env bash
# The picture on a real display: the page the program thread writes shows
# in the window exact to the pixel, a change shows, and five
# Alt+Enter presses pass through the four full-screen variants back to the
# 640 x 400 window.
#   picture_window_test.sh <picture_program> <picture_check>
# Set PICTURE_DUMPS=<folder> to keep the captures (PAM files).
set -uo pipefail
program="$1"
check="$2"
out="$(mktemp)"
dumps="${PICTURE_DUMPS:-}"
pid=""
trap 'rm -f "$out"; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

source "$(dirname "$0")/../common/window_test_lib.sh"

dump_file() { [ -n "$dumps" ] && echo "$dumps/$1.pam"; }
# The window shows the expected picture; the last look prints why not.
shows() { eventually "$check" "$@" >/dev/null 2>&1 || "$check" "$@"; }
size_of() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

"$program" >"$out" 2>&1 &
pid=$!
window="$(wait_for_window "$window_title" "$out")" || fail "no window '$window_title' ready"
shows "$window" 1 $(dump_file page1) || fail "the first page is not shown exactly"

wait_for_line '^changed' || fail "the program never changed the page"
shows "$window" 2 $(dump_file page2) || fail "the changed page is not shown"

focus_window "$window"
sleep 0.2
screen="$(xdpyinfo | awk '/dimensions:/ {print $2}')"
expected=("$screen" "$screen" "$screen" "$screen" "640x400")
for step in 1 2 3 4 5; do
  xdotool key alt+Return
  size=""
  for _ in $(seq 30); do
    size="$(size_of)"
    [ "$size" = "${expected[$((step - 1))]}" ] && break
    sleep 0.1
  done
  [ "$size" = "${expected[$((step - 1))]}" ] || fail "after Alt+Enter $step the window is $size, expected ${expected[$((step - 1))]}"
  sleep 0.3  # the size may already be right; let the next redraws come
  [ -n "$dumps" ] && xwd -id "$window" -silent >"$dumps/full_screen_$step.xwd"
  # Aspect kept without smoothing: the scaled picture between black margins.
  if [ "$step" = 3 ]; then
    shows "$window" 2:aspect $(dump_file aspect_kept) || fail "full screen with the aspect kept is not as placed"
  fi
  echo "Alt+Enter $step: $size"
done
shows "$window" 2 $(dump_file back_to_window) || fail "the picture is not exact after the full-screen cycle"
echo "PASS"
