#!/usr/bin/env bash
# Builds the static freeglut and GLEW libraries for the MinGW-w64 target from
# Debian's own source packages, into <prefix>/include and <prefix>/lib.
# Usage: build_libraries.sh <work folder> <prefix>. Does nothing when both
# libraries are already there.
set -euo pipefail
work="$1"
prefix="$2"
toolchain="$(cd "$(dirname "$0")" && pwd)/mingw-w64-x86_64.cmake"
[ -f "$prefix/lib/libfreeglut_static.a" ] && [ -f "$prefix/lib/libglew32.a" ] && exit 0
mkdir -p "$work" "$prefix/include/GL" "$prefix/lib"
cd "$work"

# Sources: apt-get source unpacks into <name>-<version>/.
if ! ls -d freeglut-*/ >/dev/null 2>&1 || ! ls -d glew-*/ >/dev/null 2>&1; then
  rm -rf freeglut* glew*
  apt-get source -qq freeglut glew 2>&1 | grep -v "^W: Download is performed unsandboxed" || true
fi
freeglut_src="$(ls -d "$work"/freeglut-*/ | head -1)"
glew_src="$(ls -d "$work"/glew-*/ | head -1)"

cmake -S "$freeglut_src" -B freeglut-build -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
  -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_GLES=OFF -DFREEGLUT_REPLACE_GLUT=OFF -DINSTALL_PDB=OFF >/dev/null
cmake --build freeglut-build -j"$(nproc)" >/dev/null
cmake --install freeglut-build >/dev/null

# GLEW is one C file (through the C compiler launcher, such as ccache, when
# one is set, as CMake does for freeglut).
${CMAKE_C_COMPILER_LAUNCHER:-} x86_64-w64-mingw32-gcc-posix -O2 -DGLEW_STATIC -DGLEW_NO_GLU -I"$glew_src/include" \
  -c "$glew_src/src/glew.c" -o glew.o
x86_64-w64-mingw32-ar rcs "$prefix/lib/libglew32.a" glew.o
cp "$glew_src"/include/GL/*.h "$prefix/include/GL/"
