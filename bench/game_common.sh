# Shared by the game's bench scripts: builds what they need in build-bench-game
# (or in $GAME_BENCH_BUILD)
# and starts a private Xvfb when no display is given. Sourced, not run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GAME_BENCH_BUILD:-$root/build-bench-game}"
build_game_targets() { # targets...
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BENCH=OFF >/dev/null
  cmake --build "$build" --target "$@" -j2 >/dev/null
}
source "$root/tools/private_xvfb.sh"
stop_xvfb() { stop_private_xvfb; }
if [ -z "${DISPLAY:-}" ]; then start_private_xvfb 500; fi
