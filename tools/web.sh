#!/usr/bin/env bash
# Builds the game as a web page in build-web/, and puts what a host serves,
# and nothing else, in build-web/site/: index.html with its script, style,
# manifest, icons and service worker, and tessaline.js, tessaline.wasm and
# tessaline.worker.js (tools/web/assemble_site.sh). Copy that folder to any
# static web host; the page runs in a browser that gives it shared memory.
#
#   tools/web.sh                  installs what is missing, builds build-web/site/
#   tools/web.sh --serve [port]   builds, then serves build-web/site/ on
#                                 localhost with the isolation headers
#                                 (default port 8080)
#
# Further arguments (before --serve) go to the CMake configuration.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8080
cmake_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi ;;
    *) cmake_args+=("$1") ;;
  esac
  shift
done

tools/web/install_packages.sh

# Debian's Emscripten finds its JavaScript dependencies (acorn and the like)
# only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
out=build-web
# The tree's settings are the "web" preset of CMakePresets.json; emcmake
# adds Node.js as the emulator.
emcmake cmake --preset web "${cmake_args[@]}" >/dev/null
cmake --build "$out" -j2 --target tessaline web_page_icon
tools/web/assemble_site.sh "$out"

if [ "$serve" = 1 ]; then
  exec node tools/web/serve.js "$out/site" "$port"
fi
