#!/usr/bin/env bash
# A long headless session of ordinary turns (north and back, LOOK, HELP and a
# key, TAKE, INVENTORY: six turns a cycle) on the test platform, printing the
# string heap (used and block size), the temporaries left at the prompt and
# the resident memory every 1,000 turns, then the growth between the middle
# and the end of the session.
# Usage: bench/game_soak.sh [turns]   (default 10000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GAME_BENCH_BUILD:-$root/build-bench-game}"
turns="${1:-10000}"
cycles=$(((turns + 5) / 6))
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BENCH=OFF >/dev/null
cmake --build "$build" --target game_playthrough -j2 >/dev/null

script=$(mktemp --suffix=.play)
trap 'rm -f "$script"' EXIT
sed "s/^repeat .*/repeat $cycles/" "$root/tests/game/soak/soak.play" >"$script"

"$build/tests/game/game_playthrough" "$script" | awk '
  $1 == "figures" { n++; size[n] = $4; used[n] = $6; temps[n] = $8; rss[n] = $10 }
  END {
    printf "%8s %12s %12s %12s %14s\n", "turn", "heap_used", "heap_size", "temporaries", "resident_kib"
    for (i = 1; i <= n; i++) {
      turn = (i - 1) * 6
      if (i == 1 || i == n || int(turn / 1000) != int((turn - 6) / 1000))
        printf "%8d %12d %12d %12d %14d\n", turn, used[i], size[i], temps[i], rss[i]
      if (used[i] > peak) peak = used[i]
      if (i > 1 && used[i] < used[i - 1]) compactions++
    }
    mid = int((n + 1) / 2)
    printf "heap_used peak %d bytes; it fell between two cycles %d times (compactions among them)\n", peak, compactions
    printf "growth from turn %d to turn %d: heap block %+d bytes, resident %+d KiB, temporaries %+d\n",
           (mid - 1) * 6, (n - 1) * 6, size[n] - size[mid], rss[n] - rss[mid], temps[n] - temps[mid]
  }'
