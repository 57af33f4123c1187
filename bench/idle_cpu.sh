#!/usr/bin/env bash
# CPU use of programs that sit in a key wait, over 10 s, under a private Xvfb.
#   bench/idle_cpu.sh [build folder, default build]
# Measures, from /proc/<pid>/stat (utime + stime):
#   - a press-any-key loop (read_key_string called back to back),
#   - the closing prompt (end_program's 100 ms poll),
#   - the game itself at its first press-any-key pause, when it is built.
# Prints the share of one core each used, then per thread (in creation order:
# window thread, program thread, its fault watcher, display thread, then
# the GL driver's threads). The target is at most 3 %.
# Under Xvfb OpenGL runs in software (llvmpipe threads), which a machine
# with a GPU does not pay on its processor.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
key_program="$build/tests/window/keys/key_echo_program"
game="$build/tessaline"
seconds=10
[ -x "$key_program" ] || { echo "build $key_program first (cmake --build $build --target key_echo_program)"; exit 1; }

source tools/private_xvfb.sh
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  stop_private_xvfb
}
trap cleanup EXIT
start_private_xvfb 500

ticks_per_second="$(getconf CLK_TCK)"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() { # label, command...
  local label="$1"; shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 2  # start-up (the clock anchor waits up to 1 s) and the first frames
  local before after task id
  declare -A thread_before=()
  before="$(cpu_ticks "$pid")"
  for task in /proc/"$pid"/task/*; do thread_before[${task##*/}]="$(awk '{ print $14 + $15 }' "$task/stat")"; done
  sleep "$seconds"
  after="$(cpu_ticks "$pid")"
  local breakdown="" ticks
  for task in /proc/"$pid"/task/*; do
    id="${task##*/}"
    ticks=$(( $(awk '{ print $14 + $15 }' "$task/stat") - ${thread_before[$id]:-0} ))
    breakdown+="$(awk -v t="$ticks" -v hz="$ticks_per_second" -v s="$seconds" -v id="$id" -v name="$(cat "$task/comm")" \
      'BEGIN { printf "    thread %-8s %-16s %5.2f %%", id, name, 100 * t / hz / s }')"$'\n'
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  awk -v t=$(( after - before )) -v hz="$ticks_per_second" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-38s %5.2f %% of one core (%d ticks in %d s)\n", l, 100 * t / hz / s, t, s }'
  printf "%s" "$breakdown"
}

measure "press-any-key loop (read_key_string)" "$key_program" wait
measure "closing prompt (end_program)" "$key_program" prompt
if [ -x "$game" ]; then
  measure "game at its first key pause" "$game"
fi
