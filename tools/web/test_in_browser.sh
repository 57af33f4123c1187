#!/usr/bin/env bash
# The browser tests: the page (tools/web.sh) and the runtime's test programs
# (the platform contract suite among them) built with Emscripten; the native
# cell reader and the Linux build's own capture of its opening and first
# turn, made under X (the caller's display when DISPLAY is set, else a
# private Xvfb); puppeteer-core from the lock file; then tests/web/*.test.js
# in the system's headless Chromium, one file at a time. Prints what it took.
#   tools/web/test_in_browser.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS

tools/web.sh
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build build-web -j2 --target key_echo_program error_dialog_program test_platform_contract

# The native half: the cell reader, and the Linux game for the comparison.
[ -f build/CMakeCache.txt ] || cmake --preset normal >/dev/null
cmake --build build -j2 --target canvas_cells expand_play_script game_window_play tessaline

source tools/private_xvfb.sh
capture="$(mktemp -d)"
trap 'stop_private_xvfb; rm -rf "$capture"' EXIT
[ -n "${DISPLAY:-}" ] || start_private_xvfb 90
build/tests/window/game/game_window_play build/tessaline --capture "$capture"

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
status=0
TESSALINE_LINUX_CAPTURE="$capture" node --test --test-concurrency=1 tests/web/ || status=1
echo "web build and browser tests: $((SECONDS - started)) s"
exit $status
