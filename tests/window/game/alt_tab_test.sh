#!/usr/bin/env bash
# Alt+Tab away from the game and back, then a command and Enter: the command
# runs. With "openbox", under openbox, whose Alt+Tab grabs the keyboard while
# Alt is down and switches to the other window (an xlogo); without it, on the
# bare server, the focus is moved to the xlogo while Alt is down. The game is
# a Linux build or a Windows one (.exe, under Wine).
#   alt_tab_test.sh <game_window_play> <game> [openbox]
# Skipped (exit code 77) when openbox is asked for and not installed.
set -uo pipefail
play="$1"
game="$2"
manager="${3:-}"
wm=""
other=""
wm_log="$(mktemp)"
trap '[ -n "$other" ] && kill "$other" 2>/dev/null; [ -n "$wm" ] && stop_window_manager "$wm"; rm -f "$wm_log"' EXIT
source "$(dirname "$0")/../common/window_test_lib.sh"

if [ "$manager" = openbox ]; then
  command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
  openbox >"$wm_log" 2>&1 &
  wm=$!
  wait_for_window_manager
fi
# A title of its own, so that no other window (one going away) is taken for it.
xlogo -title "elsewhere-$$" -geometry 200x200+700+0 >/dev/null 2>&1 &
other=$!
other_window="$(wait_for_window "elsewhere-$$")" || {
  echo "--- windows on the server:"; xwininfo -root -tree | grep -v 'has no name' | head -20
  [ -n "$wm" ] && { echo "--- openbox ($(ps -o stat=,wchan= -p "$wm" || echo gone)):"; cat "$wm_log"; }
  echo "--- xlogo: $(ps -o stat=,wchan= -p "$other" || echo gone)"
  fail "no xlogo window"
}

# xwd's complaints about Wine's unmapped windows while the game is looked
# for are noise.
"$play" "$game" --alt-tab "$other_window" 2>&1 |
  grep -v -e '^X Error of failed request' -e '^  Major opcode' -e '^  Serial number' -e '^  Current serial'
[ "${PIPESTATUS[0]}" = 0 ] || fail "the command after the focus came back"
echo "PASS"
