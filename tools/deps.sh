#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need,
# and only those that are missing. Uses sudo when not run as root.
#   tools/deps.sh [PACKAGE...]   the given packages instead of that list
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  freeglut3-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dri libx11-dev
  libxcb1-dev libxcb-xkb-dev libx11-xcb-dev  # the X11 window's probe and keyboard reading; the hidden-event test
  libgtest-dev libgmock-dev libbenchmark-dev faketime
  xvfb xdotool x11-apps x11-utils openbox
  python3 file
  libncurses-dev tmux  # terminfo for --terminal; the terminal tests run the game in tmux
  clang-format clang-tidy  # the style check and the static analysis (tools/format.sh, tools/tidy.sh)
  vgabios  # the ROM image the glyph tables are generated from (their test)
  desktop-file-utils appstream lintian man-db
)
if [ $# -gt 0 ]; then packages=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
