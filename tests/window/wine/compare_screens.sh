#!/usr/bin/env bash
# Compares the screens game_window_play --capture wrote for two builds: the
# opening page pixel for pixel, and the first turn's screen cell for cell
# (character, foreground, background). Only the characters of the running
# clock (row 2, columns 34-42) may differ; no cell may be undecodable ('?').
#   compare_screens.sh <dir A> <dir B>
set -uo pipefail
a="$1"
b="$2"
status=0

pixels="$(cmp -l "$a/opening.argb" "$b/opening.argb" 2>/dev/null | awk '{ print int(($1 - 1) / 4) }' | uniq | wc -l)"
if [ "$(stat -c %s "$a/opening.argb")" != 1024000 ] || [ "$(stat -c %s "$b/opening.argb")" != 1024000 ]; then
  echo "opening: a capture is not 640 x 400"; status=1
elif [ "$pixels" != 0 ]; then
  echo "opening: $pixels of 256000 pixels differ"; status=1
else
  echo "opening: 0 of 256000 pixels differ"
fi

# Clock digits masked (their colours still compared).
mask() { awk '$1 == 2 && $2 >= 34 && $2 <= 42 { $3 = "clock" } { print }' "$1"; }
cells="$(diff <(mask "$a/first_turn.cells") <(mask "$b/first_turn.cells") | grep -c '^<')"
inexact="$(cat "$a/first_turn.cells" "$b/first_turn.cells" | awk '$3 == 63' | wc -l)"
if [ "$(wc -l <"$a/first_turn.cells")" != 2000 ] || [ "$cells" != 0 ] || [ "$inexact" != 0 ]; then
  echo "first turn: $cells of 2000 cells differ, $inexact inexact"; status=1
  diff <(mask "$a/first_turn.cells") <(mask "$b/first_turn.cells") | head -20
else
  echo "first turn: 0 of 2000 cells differ, 0 inexact"
fi
exit $status
