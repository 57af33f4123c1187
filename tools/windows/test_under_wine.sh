#!/usr/bin/env bash
# Runs the Windows build's tests under Wine, in a fresh Wine prefix made for
# this run (outside the clone, removed afterwards):
#   - the unit and headless playthrough suites of build-windows/ (.exe files);
#   - window tests on the X server in DISPLAY (the test command's private
#     Xvfb), driven from the Linux side with build/'s helpers: the game played
#     from the opening to the winning ending and the closing prompt; Pause and
#     Ctrl+Break; the close button and Alt+F4; every way out (close button,
#     Alt+F4, Ctrl+Break, Ctrl+Scroll Lock) in each of the game's waits; the
#     Win32 window's key events, row by row against the X11 window's table;
#     the focus moved away while Alt is down and back, then a command and
#     Enter (on the bare server and under openbox's Alt+Tab);
#     the keys the runtime stores from them, against the same table as on
#     X11; the error dialog's text, Yes and No; and the first screens
#     compared with the Linux build's, pixel for pixel and cell for cell.
# Usage: test_under_wine.sh (after tools/windows.sh -DTESSALINE_TESTS=ON and
# the Linux build in build/). Exit status 1 when any check failed.
set -uo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
started=$SECONDS
source tools/windows/wine_prefix.sh
scratch="$(mktemp -d /tmp/tessaline-wine-tests.XXXXXX)"
trap 'stop_wine_prefix; rm -rf "$scratch"' EXIT
start_wine_prefix
echo "Wine prefix ready in $((SECONDS - started)) s"

status=0
failed() { echo "FAIL (Windows): $*"; status=1; }

ctest --test-dir build-windows --output-on-failure -j2 --timeout 600 -L 'unit|headless' || failed "suites under Wine"

play=build/tests/window/game/game_window_play
exe=build-windows/tessaline.exe
# xwd's complaints about Wine's unmapped windows while the game is looked for
# are noise.
quiet() { grep -v -e '^X Error of failed request' -e '^  Major opcode' -e '^  Serial number' -e '^  Current serial'; }

"$play" "$exe" 2>&1 | quiet; [ "${PIPESTATUS[0]}" = 0 ] || failed "game played under Wine"
"$play" "$exe" --pause-break 2>&1 | quiet; [ "${PIPESTATUS[0]}" = 0 ] || failed "Pause and Ctrl+Break"
"$play" "$exe" --close build/tests/window/common/send_close 2>&1 | quiet
[ "${PIPESTATUS[0]}" = 0 ] || failed "close button"
"$play" "$exe" --alt-f4 2>&1 | quiet; [ "${PIPESTATUS[0]}" = 0 ] || failed "Alt+F4"
tests/window/game/ways_out_test.sh "$play" "$exe" build/tests/window/common/send_close \
  close alt_f4 ctrl_break ctrl_scroll_lock || failed "ways out"
# The same pixels: the Windows and the Linux build side by side. This runs
# before the focus tests: after them the driver once did not find the Linux
# window within 30 s, most likely because openbox, not yet waited for when
# stopped, left the new window unmapped (window_test_lib.sh).
mkdir -p "$scratch/windows" "$scratch/linux"
if "$play" "$exe" --capture "$scratch/windows" 2>&1 | quiet && "$play" build/tessaline --capture "$scratch/linux"; then
  tests/window/wine/compare_screens.sh "$scratch/windows" "$scratch/linux" || failed "screens differ"
else
  failed "screen capture"
fi

tests/window/game/alt_tab_test.sh "$play" "$exe" || failed "focus moved away with Alt down"
tests/window/game/alt_tab_test.sh "$play" "$exe" openbox
alt_tab=$?
[ "$alt_tab" = 0 ] || [ "$alt_tab" = 77 ] || failed "Alt+Tab under openbox"
tests/window/wine/key_events_wine_test.sh build-windows/tests/platform_window_program.exe || failed "key events"
tests/window/keys/stored_keys_test.sh build-windows/tests/key_echo_program.exe || failed "stored keys"
tests/window/wine/error_dialog_wine_test.sh build-windows/tests/error_dialog_program.exe \
  build-windows/tests/box_text.exe || failed "error dialog"

echo "Windows tests under Wine took $((SECONDS - started)) s"
exit $status
