#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and headless suites in a
# normal build, again under AddressSanitizer+UndefinedBehaviorSanitizer and
# under ThreadSanitizer, the window tests under an Xvfb of our own in all
# three builds, the Windows build's suites and window tests under Wine, and
# the browser build's tests in headless Chromium.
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
source tools/private_xvfb.sh
trap stop_private_xvfb EXIT
start_private_xvfb 90

status=0
build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure -j2 --timeout 600 -LE window || status=1
# Window tests type keys and move the focus on the shared display: one at a time.
ctest --test-dir build --output-on-failure --timeout 600 -L window || status=1
# What a player installs: the install tree, its files' validators, the .deb.
tools/check_install.sh build || status=1

# The Windows build: cross-built, its suites and window tests under Wine on
# the same private X server.
windows_started=$SECONDS
if tools/windows.sh -DTESSALINE_TESTS=ON; then
  tools/windows/test_under_wine.sh || status=1
else
  status=1
fi
echo "Windows build and tests: $((SECONDS - windows_started)) s"

# The browser build: the page in headless Chromium, on the same X server
# for the Linux build's reference capture (prints its own time).
tools/web/test_in_browser.sh || status=1

# The window tests run in the sanitizer trees too, against the real X11
# platform and its threads. The suppressions name only the software GL
# driver and Mesa's own libraries (see tools/sanitizers/).
suppressions="$PWD/tools/sanitizers"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSALINE_SANITIZE=address,undefined -DTESSALINE_BENCH=OFF
ctest --test-dir build-asan --output-on-failure -j2 --timeout 900 -LE window || status=1
# Leaks are looked for in the window tests: a normal close must end with 0.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$suppressions/lsan_gl_driver.supp" \
  ctest --test-dir build-asan --output-on-failure --timeout 900 -L window || status=1

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan_gl_driver.supp"
build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALINE_SANITIZE=thread -DTESSALINE_BENCH=OFF
ctest --test-dir build-tsan --output-on-failure -j2 --timeout 900 -LE window || status=1
ctest --test-dir build-tsan --output-on-failure --timeout 900 -L window || status=1

exit $status
