#!/usr/bin/env bash
# The terminal's screens against the window's: the same game played in its
# window (game_window_play --capture-win, on the private X server this test
# runs under) and in tmux with 24-bit colour (terminal_play play), and the
# opening, the first turn and the winning ending compared cell by cell:
# character, foreground, background. Only the running clock's characters
# (row 2, columns 34-42) may differ, and the cell under the window's
# blinking cursor, which the window's reader cannot decode ('?'). A blank
# shows no foreground in a picture: blanks compare by their background.
#   compare_with_window_test.sh <game_window_play> <terminal_play> <tessaline>
set -uo pipefail
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/window" "$dir/terminal"
"$1" "$3" --capture-win "$dir/window" >/dev/null || { echo "FAIL: the window's playthrough"; exit 1; }
"$2" "$3" play "$dir/terminal" >/dev/null || { echo "FAIL: the terminal's playthrough"; exit 1; }
status=0
for screen in opening first_turn winning; do
  differing="$(paste -d' ' "$dir/window/$screen.cells" "$dir/terminal/$screen.cells" | awk '
    { clock = $1 == 2 && $2 >= 34 && $2 <= 42; cursor = $3 == 63 }
    clock && $4 == $9 && $5 == $10 { next }
    cursor { next }
    $3 == 32 && $8 == 32 && $5 == $10 { next }
    $3 != $8 || $4 != $9 || $5 != $10 { print }')"
  count="$(grep -c . <<<"$differing")"
  if [ "$(wc -l <"$dir/terminal/$screen.cells")" != 2000 ] || [ "$count" != 0 ]; then
    echo "$screen: $count of 2000 cells differ (row column code foreground background, window then terminal):"
    head -20 <<<"$differing"
    status=1
  else
    echo "$screen: 0 of 2000 cells differ"
  fi
done
exit $status
