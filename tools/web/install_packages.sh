#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need, and
# only those that are missing: Emscripten, Node.js with npm, Chromium.
set -euo pipefail
packages=(emscripten cmake python3 chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
exec "$(dirname "$0")/../deps.sh" "${packages[@]}"
