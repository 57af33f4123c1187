#!/usr/bin/env bash
# Figures of the browser build, in the system's headless Chromium (software
# rendering): the page's size, navigation to the first picture (median of
# five cold loads), the time to present one picture, key-to-pixel latency,
# the CPU of all the browser's processes in command entry beside the floor
# page (bench/web/floor.html: a 640 x 16 band redrawn 30 times a second with
# putImageData), in a hidden tab beside about:blank and in a pause, all in
# the same run, and with --storm a storm of 10,000 keys at the prompt.
#   bench/web_figures.sh [--storm] [build-web ...]
# With several build folders (say two configured differently) each is
# measured in turn; with none, tools/web.sh builds build-web first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
storm=()
if [ "${1:-}" = --storm ]; then storm=(--storm); shift; fi
if [ $# -eq 0 ]; then
  tools/web.sh >/dev/null
  set -- build-web
fi
# The cell reader that reads the screen from the canvas's pixels (native).
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target canvas_cells >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
for build in "$@"; do
  echo "== $build"
  for file in tessaline.js tessaline.wasm tessaline.worker.js; do
    [ -f "$build/$file" ] || continue
    printf '%-22s %8d bytes, %7d gzip -9\n' "$file" "$(stat -c %s "$build/$file")" "$(gzip -9 -c "$build/$file" | wc -c)"
  done
  node bench/web/figures.js "$build" "${storm[@]}"
done
