#!/usr/bin/env bash
# CPU use of programs that sit waiting, over 10 s each, under a private Xvfb:
#   - the real platform's window alone, its event loop idle (no runtime),
#   - a press-any-key loop (read_key_string called back to back),
#   - the closing prompt (end_program's 100 ms poll),
#   - the game itself at its first press-any-key pause.
# Prints the share of one core each used, then per thread (in creation order:
# window thread, program thread, its fault watcher, display thread, then
# the GL driver's own, such as its shader cache's). The target is at most
# 3 %. Under Xvfb OpenGL runs in software (llvmpipe, in the window thread:
# the game asks for no helper threads), which a machine with a GPU does not
# pay on its processor.
#   bench/idle_cpu.sh                  builds the programs in build-bench-game
#   bench/idle_cpu.sh <build folder>   measures the programs of a built tree
given_build="${1:-}"
[ -n "$given_build" ] && GAME_BENCH_BUILD="$(cd "$given_build" && pwd)"
source "$(dirname "$0")/game_common.sh"
source "$root/bench/cpu_share.sh"
[ -z "$given_build" ] && build_game_targets tessaline key_echo_program platform_window_program
platform_program="$build/tests/window/platform/platform_window_program"
key_program="$build/tests/window/keys/key_echo_program"
seconds=10

pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT

measure() { # label, command...
  local label="$1"; shift
  if [ ! -x "$1" ]; then
    echo "$label: $1 is not built"
    return
  fi
  "$@" </dev/null >/dev/null 2>&1 &
  pid=$!
  sleep 2  # start-up (the clock anchor waits up to 1 s) and the first frames
  cpu_share "$label" "$pid" "$seconds" per-thread || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

measure "platform window alone, event loop idle" "$platform_program" window
measure "press-any-key loop (read_key_string)" "$key_program" wait
measure "closing prompt (end_program)" "$key_program" prompt
measure "game at its first key pause" "$build/tessaline"
