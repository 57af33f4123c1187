#!/usr/bin/env bash
# Checks what a player gets from a built tree (default build/): the install
# tree under a temporary DESTDIR, the desktop entry, the AppStream metainfo,
# the man page, the program's --version with no display, and the Debian
# package with its computed dependencies and lintian's verdict. Prints the
# seconds each step took; exits 1 when any check fails.
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
step() { echo "== $1 (${SECONDS}s)"; }

step "install into a temporary DESTDIR"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install"
(cd "$stage" && find . -mindepth 1 | sort)
root="$stage/usr"
for path in games/tessaline share/applications/tessaline.desktop share/man/man6/tessaline.6.gz \
            share/metainfo/org.tessaline.tessaline.metainfo.xml share/doc/tessaline/copyright; do
  [ -f "$root/$path" ] || fail "missing $path"
done
# Each theme icon is a PNG of the size its folder names (width and height
# are the big-endian words at bytes 16-23).
for size in 16 32 48 64 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/tessaline.png"
  dims="$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')"
  [ "$dims" = "$size $size" ] || fail "icon $png is '$dims', expected $size x $size"
done

step "desktop entry and AppStream metainfo"
desktop-file-validate "$root/share/applications/tessaline.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=/usr/games/tessaline' "$root/share/applications/tessaline.desktop" ||
  fail "the menu entry does not start /usr/games/tessaline"
appstreamcli validate --no-net "$root/share/metainfo/org.tessaline.tessaline.metainfo.xml" ||
  fail "appstreamcli validate"

step "man page"
# man -l renders the page; groff's warnings about the source go to stderr.
page="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man6/tessaline.6.gz" 2>"$stage/man.err")" ||
  fail "man -l"
[ ! -s "$stage/man.err" ] || fail "man -l complained: $(cat "$stage/man.err")"
for heading in COMMANDS KEYS "EXIT STATUS" Alt+Enter Pause Ctrl+Break; do
  grep -q "$heading" <<<"$page" || fail "the man page lacks '$heading'"
done

step "tessaline --version with no display"
version="$(env -u DISPLAY "$root/games/tessaline" --version)" || fail "--version exited $?"
echo "$version"

step "Debian package"
rm -f "$build"/tessaline_*.deb
(cd "$build" && cpack -G DEB >"$stage/cpack.log" 2>&1) || fail "cpack -G DEB: $(cat "$stage/cpack.log")"
deb="$(ls "$build"/tessaline_*_amd64.deb 2>/dev/null | head -1)"
if [ -n "$deb" ]; then
  dpkg-deb -f "$deb" Package Version Section Depends
  [ "$(dpkg-deb -f "$deb" Version)" = "${version#tessaline }" ] || fail "the package's version is not the program's"
  dpkg-deb -f "$deb" Depends | grep -q libglut || fail "the dependencies were not computed"
  # Errors fail the check; warnings and notes are listed for the reader.
  report="$(lintian --fail-on error --info "$deb" 2>&1)"
  lintian_status=$?
  grep -v '^running with root' <<<"$report" || true
  [ "$lintian_status" -eq 0 ] || fail "lintian reports errors"
else
  fail "no tessaline_<version>_amd64.deb in $build"
fi

step "done"
exit $status
