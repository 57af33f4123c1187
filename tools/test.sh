#!/usr/bin/env bash
# Sets up, builds and runs the tests, part by part, and prints the time of
# each part at the end.
#   tools/test.sh           everything, what CI runs
#   tools/test.sh --quick   the fast loop: the normal build, its unit and
#                           headless suites
# Everything: the format check and clang-tidy, the normal build with all
# its suites, the window tests included (each on an Xvfb of its own), the
# install check, the Windows build's suites and window tests under Wine,
# the browser build's tests in headless Chromium, and the
# AddressSanitizer+UndefinedBehaviorSanitizer and ThreadSanitizer trees
# with every suite. A part that fails does not stop the others; the exit status
# is 1 when any failed.
#
# After the normal build, the parts run in three lanes side by side, each
# a list of parts in order, balanced so that they end at about the same
# time (the comment at a part's line is its time in a full run without
# ccache on the 2-core machine, when the parts ran in two lanes):
#   linux  the normal tree's tests, then the ThreadSanitizer tree;
#   asan   the AddressSanitizer tree, then the browser build and its tests;
#   cross  the Windows build and its tests under Wine, then clang-tidy.
# Most of a test part's time is spent waiting on X servers, Wine and the
# browser, so another lane's build or analysis fills the processors
# meanwhile. The asan and cross lanes' lines start with "[asan]" and
# "[cross]".
#
# Compiled objects are kept by ccache (installed by tools/deps.sh) between
# runs on one machine, whatever folder the clone is in: a run after an
# earlier build of the same sources compiles only what changed.
set -uo pipefail
cd "$(dirname "$0")/.."
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: tools/test.sh [--quick]" >&2; exit 2 ;;
esac
tools/deps.sh || exit 1
# Paths under the clone are hashed relative to it, so clones in other
# folders share the cache.
export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER-ccache}"
export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER-ccache}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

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
# Builds and clang-tidy run niced: the test parts in other lanes, which
# mostly wait on X servers and time, get a processor as soon as they need
# one.
build() { # preset, its build dir
  cmake --preset "$1" >/dev/null && nice -n 10 cmake --build "$2" -j2
}
# ctest on a tree: dir, tests at a time, timeout in s, then ctest's
# selection (-L, -LE, ...). Suites that keep a processor busy run two at a
# time; the normal tree's window tests, which each have their own X server
# and mostly wait, run four at a time. The longest tests have a COST, so ctest starts them
# first.
suites() {
  local dir="$1" jobs="$2" timeout="$3"; shift 3
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout "$timeout" "$@"
}

# Leaks are looked for in the window tests: a normal close must end with 0.
# Two at a time: four at a time on a loaded machine (load 13) failed the
# platform window's sleep bounds and the silent display's 10 s wait.
asan_window_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$PWD/tools/sanitizers/lsan_gl_driver.supp" \
    suites build-asan 2 900 -L window
}

if [ "$quick" = 0 ]; then  # every package first: the lanes must not both run apt-get
  tools/windows/install_packages.sh && tools/web/install_packages.sh || exit 1
fi
part "normal build"                    build normal build
if [ "$quick" = 1 ]; then
  part "unit and headless suites"      suites build 2 600 -LE window
  finish
fi

# The sanitizer trees run every test, the window tests too, against the
# real X11 platform and its threads. Their suppressions name only the
# software GL driver and Mesa's own libraries (see tools/sanitizers/).
# (Their flags are in CMakePresets.json.)
suppressions="$PWD/tools/sanitizers"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions/tsan_gl_driver.supp"

linux_lane() {
  # The layout .clang-format gives every tracked C++ source.
  part "format check (clang-format)"   tools/format.sh --check          #    1 s
  # What a player installs: the install tree, its files' validators, the
  # .deb. First, as cpack builds in the normal tree, and the browser part
  # (asan lane) builds its helpers there later.
  part "install check"                 tools/check_install.sh build     #   27 s
  part "unit and headless suites"      suites build 2 600 -LE window    #  119 s
  part "window tests"                  suites build 4 600 -L window     #  165 s
  part "ThreadSanitizer build"         build tsan build-tsan            #  197 s
  part "ThreadSanitizer suites"        suites build-tsan 2 900          #  318 s
}

# The browser build, its test programs and its tests in headless Chromium;
# the Linux build's capture for the comparison is made under a private X
# server.
asan_lane() {
  part "AddressSanitizer build"        build asan build-asan            #  249 s
  part "AddressSanitizer suites"       suites build-asan 2 900 -LE window #  184 s
  part "AddressSanitizer window tests" asan_window_tests                #  180 s
  part "Browser build and tests"       tools/with_private_xvfb.sh tools/web/test_in_browser.sh  # 439 s
}

# The Windows build, cross-built; its suites and window tests run under Wine
# on a private X server. Then clang-tidy's checks (.clang-tidy) over the
# product code as the normal tree compiles it.
cross_lane() {
  part "Windows build"                 nice -n 10 tools/windows.sh -DTESSALINE_TESTS=ON  # 354 s
  part "Windows tests under Wine"      tools/with_private_xvfb.sh tools/windows/test_under_wine.sh  # 401 s
  part "static analysis (clang-tidy)"  nice -n 10 tools/tidy.sh build 2 #  175 s
}

( asan_lane 2>&1 | sed -u 's/^/[asan] /' ) &
asan=$!
( cross_lane 2>&1 | sed -u 's/^/[cross] /' ) &
cross=$!
linux_lane
wait "$asan" "$cross"
finish
