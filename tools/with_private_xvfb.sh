#!/usr/bin/env bash
# Runs a command on an X server of its own: starts a private Xvfb
# (tools/private_xvfb.sh), exports DISPLAY, runs the command and stops the
# server, ending with the command's exit code.
#   tools/with_private_xvfb.sh command [arguments...]
# Every window test runs under it (tests/window/CMakeLists.txt), so that the
# window tests can run side by side: each types keys and moves the focus on
# a display that no other test uses. None of them has a window manager.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: with_private_xvfb.sh command [arguments...]" >&2; exit 2; }
source "$(dirname "$0")/private_xvfb.sh"
trap stop_private_xvfb EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
start_private_xvfb 90 || { echo "FAIL: no private X server could be started"; exit 1; }
"$@"
