#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and headless suites in a
# normal build, again under AddressSanitizer+UndefinedBehaviorSanitizer and
# under ThreadSanitizer, and the window tests under an Xvfb of our own.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh

jobs="$(nproc)"
build() { # dir, extra cmake args...
  local dir="$1"; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

# A private X server for the window tests; stopped whatever happens.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
display_number=$(( 90 + RANDOM % 400 ))
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display_number"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

status=0
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure -j2 --timeout 600 -LE window || status=1
# Window tests type keys and move the focus on the shared display: one at a time.
ctest --test-dir build --output-on-failure --timeout 600 -L window || status=1

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSALINE_SANITIZE=address,undefined -DTESSALINE_BENCH=OFF
ctest --test-dir build-asan --output-on-failure -j2 --timeout 900 -LE window || status=1

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_SANITIZE=thread -DTESSALINE_BENCH=OFF
ctest --test-dir build-tsan --output-on-failure -j2 --timeout 900 -LE window || status=1

exit $status
