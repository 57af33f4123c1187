#!/usr/bin/env bash
# The game on a slow X display (ssh -X over a long link): a relay between the
# game and the private X server (DISPLAY) holds back each of the server's
# answers by DELAY_MS. The game must start, show the opening, step its clock
# at the prompt and play a turn
# (game_window_play --one-turn, which reads and types on the server itself),
# and end with exit code 0 on Ctrl+Break.
#   slow_display_test.sh <game_window_play> <tessaline> <delay_ms>
set -uo pipefail
player="$1"
game="$2"
delay_ms="$3"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../common/window_test_lib.sh"
work="$(mktemp -d)"
relay=""
cleanup() {
  [ -n "$relay" ] && kill "$relay" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p /tmp/.X11-unix
for _ in $(seq 50); do
  number=$(( 700 + RANDOM % 200 ))
  [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
done
python3 "$here/x11_delay_relay.py" "$number" "/tmp/.X11-unix/X${DISPLAY#:}" "$delay_ms" >"$work/relay.out" &
relay=$!
for _ in $(seq 300); do grep -q ready "$work/relay.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/relay.out" || fail "the relay did not start"

# The game sees the display through the relay; the player uses the server.
# In the AddressSanitizer tree LeakSanitizer lists the suppressions it used
# on standard error at exit; that list is not the game's, a leak still is.
cat >"$work/slow_game" <<SCRIPT
#!/bin/sh
LSAN_OPTIONS="\${LSAN_OPTIONS:+\$LSAN_OPTIONS:}print_suppressions=0" DISPLAY=:$number exec "$game" "\$@" 2>"$work/stderr"
SCRIPT
chmod +x "$work/slow_game"
if ! "$player" "$work/slow_game" --one-turn; then
  echo "the game's standard error:"
  cat "$work/stderr"
  fail "the game did not play a turn with $delay_ms ms added to each round trip"
fi
[ -s "$work/stderr" ] && { cat "$work/stderr"; fail "the game wrote to standard error"; }
echo "the game played a turn with $delay_ms ms added to each round trip"
