#!/usr/bin/env bash
# Random keys through XTEST into the real game, in each of its waits: the
# introduction, command entry, the help screen and the closing prompt. Only
# keys that keep the game in the wait are sent (see
# bench/window/key_storm_mode.cpp); afterwards the game must show the
# same screen (a fresh prompt in entry), decode cleanly and still answer a
# command before it is quit with exit code 0. Prints, per wait, the keys
# sent, the seconds they took, the seconds until the game had settled, and
# the game's peak resident memory.
#   bench/game_key_storm.sh [keys per wait, default 10000] [seed]
#   WAITS="entry help" bench/game_key_storm.sh   runs only those waits
source "$(dirname "$0")/game_common.sh"
trap stop_xvfb EXIT
keys="${1:-10000}"
seed="${2:-1}"
build_game_targets tessaline game_window_bench
waits=(introduction entry help closing)
[ -n "${WAITS:-}" ] && read -ra waits <<<"$WAITS"
status=0
for wait in "${waits[@]}"; do
  if ! "$build/bench/window/game_window_bench" "$build/tessaline" --storm "$wait" "$keys" "$seed" |
      grep -v ': exit code 0 after'; then
    echo "storm in $wait: FAILED"
    status=1
  fi
done
exit $status
