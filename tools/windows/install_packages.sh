#!/usr/bin/env bash
# Installs the Debian packages the Windows build and its tests need (only
# those that are missing), and a deb-src entry so that apt-get source finds
# freeglut and GLEW. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake dpkg-dev
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 googletest
)
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

# The deb-src entry: a copy of the system's Debian "deb" entries.
sources_dir=/etc/apt/sources.list.d
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list "$sources_dir"; then
  if [ -f "$sources_dir/debian.sources" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$sources_dir/debian.sources" |
      "${sudo_cmd[@]}" tee "$sources_dir/debian-src.sources" >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee "$sources_dir/debian-src.list" >/dev/null
  fi
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -ne 0 ] || [ $need_update -eq 1 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
