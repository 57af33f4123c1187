#!/usr/bin/env bash
# Sets up, builds and runs the tests, part by part, and prints the time of
# each part at the end.
#   tools/test.sh           everything, what CI runs
#   tools/test.sh --quick   the fast loop: the normal build, its unit and
#                           headless suites
# Everything: the format check and clang-tidy, the normal build with all
# its suites, the window tests
# included (each on an Xvfb of its own, two at a time), the install check,
# the Windows build's suites and window tests under Wine, the browser
# build's tests in headless Chromium, and the
# AddressSanitizer+UndefinedBehaviorSanitizer and ThreadSanitizer trees with
# every suite. A part that fails does not stop the others; the exit status
# is 1 when any failed.
#
# After the normal build, the parts run in two lanes side by side: the
# Linux lane (the normal tree's tests, then the sanitizer trees) and the
# cross lane (Windows, then the browser; its lines start with "[cross]").
# Much of a test part's time is spent waiting on X servers, Wine and the
# browser, so the other lane's builds fill the processors meanwhile.
set -uo pipefail
cd "$(dirname "$0")/.."
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: tools/test.sh [--quick]" >&2; exit 2 ;;
esac
tools/deps.sh || exit 1

# Each part appends its line (name, time, result) to the results file,
# from whichever lane it runs in.
results="$(mktemp)"
trap 'rm -f "$results"' EXIT
# Runs one part: a name, then its command. Records its time and result.
part() {
  local name="$1" started=$SECONDS result=passed
  shift
  echo "==== $name"
  "$@" || result=FAILED
  printf '%-42s %5d s  %s\n' "$name" $((SECONDS - started)) "$result" >>"$results"
}
finish() {
  local failed
  failed=$(grep -c ' FAILED$' "$results")
  echo "==== Times"
  cat "$results"
  printf '%-42s %5d s\n' "all" "$SECONDS"
  echo "parts: $(grep -c ' passed$' "$results") passed, $failed failed"
  [ "$failed" = 0 ] && exit 0
  exit 1
}

# Each tree is configured by its preset in CMakePresets.json, as an editor
# configures it (the normal tree exports compile_commands.json for both).
build() { # preset, its build dir
  cmake --preset "$1" >/dev/null && cmake --build "$2" -j2
}
# ctest on a tree, two tests at a time (window tests each have their own X
# server): dir, timeout in s, then ctest's selection (-L, -LE, ...).
suites() {
  local dir="$1" timeout="$2"; shift 2
  ctest --test-dir "$dir" --output-on-failure -j2 --timeout "$timeout" "$@"
}

# Leaks are looked for in the window tests: a normal close must end with 0.
asan_window_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan_gl_driver.supp" \
    suites build-asan 900 -L window
}

if [ "$quick" = 0 ]; then  # every package first: the lanes must not both run apt-get
  tools/windows/install_packages.sh && tools/web/install_packages.sh || exit 1
fi
part "normal build"                    build normal build
if [ "$quick" = 1 ]; then
  part "unit and headless suites"      suites build 600 -LE window
  finish
fi

# The Windows build, cross-built; its suites and window tests run under Wine
# on a private X server. Then the browser build, its test programs and its
# tests in headless Chromium; the Linux build's capture for the comparison
# is made under a private X server. Both use the normal tree's helpers.
cross_lane() {
  part "Windows build"                 tools/windows.sh -DTESSALINE_TESTS=ON
  part "Windows tests under Wine"      tools/with_private_xvfb.sh tools/windows/test_under_wine.sh
  part "Browser build and tests"       tools/with_private_xvfb.sh tools/web/test_in_browser.sh
}

linux_lane() {
  # The code's habits: the layout .clang-format gives every tracked C++
  # source, and clang-tidy's checks (.clang-tidy) over the product code as
  # the normal tree compiles it.
  part "format check (clang-format)"   tools/format.sh --check
  part "unit and headless suites"      suites build 600 -LE window
  part "window tests"                  suites build 600 -L window
  # What a player installs: the install tree, its files' validators, the .deb.
  part "install check"                 tools/check_install.sh build
  part "static analysis (clang-tidy)"  tools/tidy.sh build 2

  # The sanitizer trees run every test, the window tests too, against the
  # real X11 platform and its threads. Their suppressions name only the
  # software GL driver and Mesa's own libraries (see tools/sanitizers/).
  local suppressions="$PWD/tools/sanitizers"
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan_gl_driver.supp"
  # (Their flags are in CMakePresets.json.)
  part "AddressSanitizer build"        build asan build-asan
  part "AddressSanitizer suites"       suites build-asan 900 -LE window
  part "AddressSanitizer window tests" asan_window_tests
  part "ThreadSanitizer build"         build tsan build-tsan
  part "ThreadSanitizer suites"        suites build-tsan 900
}

( cross_lane 2>&1 | sed -u 's/^/[cross] /' ) &
cross=$!
linux_lane
wait "$cross"
finish
