#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake --preset normal >/dev/null
cmake --build build --target tessaline -j"$(nproc)"
exec build/tessaline "$@"
