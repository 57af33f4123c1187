#!/usr/bin/env bash
# A long headless session of ordinary turns (moves, LOOK, HELP and INVENTORY
# each with a key, TAKE: eighteen turns a cycle) on the test platform,
# printing the string heap (used and block size), the temporaries left at the
# prompt, the resident memory and the game clock every 1,000 turns, then the
# growth between the middle and the end of the session.
# Usage: bench/game_soak.sh [turns]   (default 10000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GAME_BENCH_BUILD:-$root/build-bench-game}"
turns="${1:-10000}"
turns_per_cycle=18
cycles=$(((turns + turns_per_cycle - 1) / turns_per_cycle))
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BENCH=ON >/dev/null
cmake --build "$build" --target game_playthrough -j2 >/dev/null

script=$(mktemp --suffix=.play)
trap 'rm -f "$script"' EXIT
sed "s/^repeat .*/repeat $cycles/" "$root/tests/game/soak/soak.play" >"$script"

"$build/tests/game/game_playthrough" "$script" | awk -v per_cycle="$turns_per_cycle" '
  $1 == "figures" { n++; size[n] = $4; used[n] = $6; temps[n] = $8; rss[n] = $10; clock[n] = $12 }
  END {
    printf "%8s %12s %12s %12s %14s %14s\n", "turn", "heap_used", "heap_size", "temporaries", "resident_kib", "game_clock_s"
    for (i = 1; i <= n; i++) {
      turn = (i - 1) * per_cycle
      if (i == 1 || i == n || int(turn / 1000) != int((turn - per_cycle) / 1000))
        printf "%8d %12d %12d %12d %14d %14.1f\n", turn, used[i], size[i], temps[i], rss[i], clock[i] / 1000
      if (used[i] > peak) peak = used[i]
      if (i > 1 && used[i] < used[i - 1]) compactions++
    }
    mid = int((n + 1) / 2)
    printf "heap_used peak %d bytes; it fell between two cycles %d times (compactions among them)\n", peak, compactions
    printf "growth from turn %d to turn %d: heap block %+d bytes, resident %+d KiB, temporaries %+d\n",
           (mid - 1) * per_cycle, (n - 1) * per_cycle, size[n] - size[mid], rss[n] - rss[mid], temps[n] - temps[mid]
  }'
