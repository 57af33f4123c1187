#!/usr/bin/env bash
# Every way out given, in each wait of the game (the introduction's pause,
# the command entry, the help screen's pause, the closing prompt): the game
# must end with exit code 0 each time. The game is a Linux build or a
# Windows one (.exe, under Wine).
#   ways_out_test.sh <game_window_play> <game> <send_close> <way>...
set -uo pipefail
play="$1"
game="$2"
send_close="$3"
shift 3
failures=0
for wait in introduction entry help closing; do
  for way in "$@"; do
    # xwd's complaints about Wine's unmapped windows while the game is
    # looked for are noise.
    "$play" "$game" --way-out "$way" "$wait" "$send_close" 2>&1 |
      grep -v -e '^X Error of failed request' -e '^  Major opcode' -e '^  Serial number' -e '^  Current serial'
    [ "${PIPESTATUS[0]}" = 0 ] || { echo "FAIL: $way in the $wait wait"; failures=$((failures + 1)); }
  done
done
[ "$failures" = 0 ] || exit 1
echo "ways out: $* in each of the four waits"
