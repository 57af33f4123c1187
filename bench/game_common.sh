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
xvfb_pid=""
stop_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
if [ -z "${DISPLAY:-}" ]; then
  display_number=$(( 500 + RANDOM % 400 ))
  Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display_number"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
