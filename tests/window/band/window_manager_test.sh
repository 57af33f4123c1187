#!/usr/bin/env bash
# The picture through what a window manager does to the window: under
# openbox, many rounds of shading and unshading, covering with another
# window, minimising and restoring, and a forced repaint (the contents
# blackened from outside, then an Expose) while the program believes the
# window obscured, as reordered events can leave it believing. Between them
# the program keeps changing the page and presenting changed rows; after
# every action and every round the whole window must equal the picture,
# pixel for pixel.
#   window_manager_test.sh <band_program> <window_manager_action>
# Skipped (exit code 77) where openbox is not installed.
set -uo pipefail
program="$1"
act="$2"
out="$(mktemp)"
fifo="$(mktemp -u)"
pid=""
wm=""
trap 'exec 3>&- 2>/dev/null; rm -f "$out" "$fifo"; [ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$wm" ] && stop_window_manager "$wm"' EXIT

source "$(dirname "$0")/../common/window_test_lib.sh"

command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
openbox >/dev/null 2>&1 &
wm=$!
wait_for_window_manager

viewable() { xwininfo -id "$window" 2>/dev/null | grep -q 'IsViewable'; }
wait_until_viewable() {
  for _ in $(seq 50); do
    viewable && return 0
    sleep 0.1
  done
  return 1
}
pause() { sleep "0.$((RANDOM % 4))"; }

cycles=8
actions=""
for _ in $(seq "$cycles"); do actions="$actions,shade,cover,minimise,forced-repaint"; done
rm -f "$fifo"
mkfifo "$fifo"
"$program" rows 200 "${actions#,}" <"$fifo" >"$out" 2>&1 &
pid=$!
exec 3>"$fifo"
window="$(wait_for_window "$window_title" "$out")" || fail "no window '$window_title' ready"
echo "window $window" >&3
handled=0
for _ in $(seq 3000); do
  grep -aq '^mismatch' "$out" && fail "after action $handled the window differs from the picture: $(grep -a '^mismatch' "$out")"
  grep -aq '^passed' "$out" && break
  asked="$(grep -a '^do ' "$out" | sed -n "$((handled + 1))p")"
  case "$asked" in
    "do shade")
      "$act" "$window" shade || fail "openbox did not shade the window"
      pause
      "$act" "$window" unshade || fail "openbox did not unshade the window"
      ;;
    "do cover")
      "$act" "$window" cover "$((RANDOM % 300))" || fail "the cover did not appear"
      ;;
    "do minimise")
      xdotool windowminimize --sync "$window" || fail "openbox did not minimise the window"
      pause
      xdotool windowactivate "$window" 2>/dev/null
      wait_until_viewable || fail "the window did not come back from minimised"
      ;;
    "do forced-repaint")
      "$act" "$window" claim-obscured
      "$act" "$window" damage || fail "the window could not be damaged"
      ;;
  esac
  if [ -n "$asked" ]; then
    handled=$((handled + 1))
    echo "done" >&3
  fi
  sleep 0.05
done
grep -aq '^passed' "$out" || fail "the sequence did not finish (after $handled actions)"
echo "$handled actions under openbox ($cycles each of shade, cover, minimise, forced repaint): $(grep -a '^passed' "$out"), $(grep -a '^presents' "$out") (rows, whole)"
echo "PASS"
