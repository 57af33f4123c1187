#!/usr/bin/env bash
# Cross-builds the game for Windows: build-windows/tessaline.exe, one
# self-contained executable (freeglut, GLEW and the C++ run-time linked in
# statically; it needs only DLLs that Windows ships).
#
# Installs what is missing (MinGW-w64, Wine for the tests, the tools to fetch
# Debian source packages), builds freeglut and GLEW from Debian's sources
# under build-windows/libraries, then the game. Extra arguments go to the
# game's CMake configuration (the test command passes -DTESSALINE_TESTS=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/windows/install_packages.sh

out=build-windows
tools/windows/build_libraries.sh "$PWD/$out/libraries/work" "$PWD/$out/libraries/prefix"

# The tree's settings (toolchain, libraries, Wine as the emulator) are the
# "windows" preset of CMakePresets.json.
cmake --preset windows "$@" >/dev/null
cmake --build "$out" -j"$(nproc)"
ls -l "$out/tessaline.exe"
