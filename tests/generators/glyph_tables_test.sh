#!/usr/bin/env bash
# Runs the glyph generator as a maintainer would, without arguments, from a
# copy of it in a scratch tree, and checks that it writes exactly the two
# tables of runtime/display/, byte for byte the committed ones (their
# "do not edit" line included), and nothing anywhere else.
#   glyph_tables_test.sh <source root>
# Exit 77 (skipped) when the ROM image is not installed.
set -euo pipefail
root="$1"
rom=/usr/share/vgabios/vgabios.bin
if [ ! -f "$rom" ]; then
  echo "SKIP: $rom not installed (Debian package vgabios; tools/deps.sh installs it)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools" "$work/runtime/display"
cp "$root/tools/generate_glyphs.py" "$work/tools/"
python3 "$work/tools/generate_glyphs.py" >"$work/generator.log" 2>&1 ||
  { cat "$work/generator.log"; echo "FAIL: the generator failed"; exit 1; }

status=0
written="$(cd "$work" && find . -type f ! -path ./tools/generate_glyphs.py ! -name generator.log | sort | tr '\n' ' ')"
expected="./runtime/display/glyphs_pc_8x8.cpp ./runtime/display/glyphs_vga_8x16.cpp "
[ "$written" = "$expected" ] || { echo "FAIL: the generator wrote '$written', expected '$expected'"; status=1; }
for table in glyphs_vga_8x16.cpp glyphs_pc_8x8.cpp; do
  if [ -f "$work/runtime/display/$table" ]; then
    diff -u "$root/runtime/display/$table" "$work/runtime/display/$table" >"$work/diff" ||
      { head -40 "$work/diff"; echo "FAIL: runtime/display/$table differs from what the generator makes"; status=1; }
  fi
done
[ "$status" = 0 ] && echo "glyph tables: the generator reproduces runtime/display/glyphs_vga_8x16.cpp and glyphs_pc_8x8.cpp"
exit $status
