# Shared by the game's bench scripts: builds what they need in build-bench-game
# (or in $GAME_BENCH_BUILD), with the benchmarks on, starts a private Xvfb
# when no display is given, and finds the game's window. Sourced, not run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${GAME_BENCH_BUILD:-$root/build-bench-game}"
build_game_targets() { # targets...
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_BENCH=ON >/dev/null
  cmake --build "$build" --target "$@" -j2 >/dev/null
}
source "$root/tools/private_xvfb.sh"
stop_xvfb() { stop_private_xvfb; }
if [ -z "${DISPLAY:-}" ]; then start_private_xvfb 500; fi
# The game window's title, as the window tests know it.
window_title="$(sed -n 's/^window_title="\(.*\)"$/\1/p' "$root/tests/window/common/window_test_lib.sh")"

# Prints the id of the game's window once it is there (the game started with
# the given pid; freeglut sets no pid on it, so the newest window with its title
# is taken then). Fails after 10 s.
game_window() { # pid
  local window
  for _ in $(seq 100); do
    window="$(xdotool search --pid "$1" 2>/dev/null | head -1 || true)"
    [ -z "$window" ] && window="$(xdotool search --name "^$window_title\$" 2>/dev/null | tail -1 || true)"
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  echo "no game window" >&2
  return 1
}
