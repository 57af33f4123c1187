#!/usr/bin/env bash
# Runs tools/check_layers.sh on small made-up trees: a tree whose layers
# point downwards passes, and each kind of upward use is reported.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check_layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A small tree whose includes point downwards; each case then adds the
# fault it checks for.
make_tree() { # dir
  mkdir -p "$1"/runtime/{platform,base,console,input,display,frame} "$1"/game
  echo 'int platform_call();' >"$1/runtime/platform/platform.h"
  echo 'int base_call();' >"$1/runtime/base/base.h"
  echo 'int display_call();' >"$1/runtime/display/display.h"
  printf '#include "runtime/platform/platform.h"\nint base_call() { return platform_call(); }\n' \
    >"$1/runtime/base/base.cpp"
  printf '#include "runtime/base/base.h"\nint display_call() { return base_call(); }\n' \
    >"$1/runtime/display/display.cpp"
  echo 'add_library(x STATIC x.cpp)' >"$1/CMakeLists.txt"
}

expect() { # name, wanted exit (0 or 1), text the output must hold, command...
  local name="$1" wanted="$2" text="$3" output status=0
  shift 3
  output="$("$@" 2>&1)" || status=$?
  if [ "$status" -ne "$wanted" ] || ! grep -qF -- "$text" <<<"$output"; then
    echo "FAIL $name: exit $status, output:"; echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

make_tree "$work/clean"
expect "downward includes pass" 0 "layers point downwards" "$check" "$work/clean"

make_tree "$work/upward"
printf '#include "runtime/display/display.h"\n' >>"$work/upward/runtime/base/base.cpp"
expect "an upward include is reported" 1 \
  "runtime/base/base.cpp includes runtime/display/display.h" "$check" "$work/upward"

make_tree "$work/sibling"
printf '#include "runtime/display/display.h"\n' >"$work/sibling/runtime/input/keys.h"
expect "an include between siblings is reported" 1 \
  "runtime/input/keys.h includes runtime/display/display.h" "$check" "$work/sibling"

make_tree "$work/rescan"
echo 'target_link_libraries(x PRIVATE "$<LINK_GROUP:RESCAN,a,b>")' >>"$work/rescan/CMakeLists.txt"
expect "a rescanned link group is reported" 1 "rescanned link group" "$check" "$work/rescan"

# Symbols: base's archive calls a function that only display defines.
make_tree "$work/symbols"
cd "$work/symbols"
printf 'int display_call();\nint base_call() { return display_call(); }\n' >base_up.cpp
c++ -c base_up.cpp -o base_up.o && ar rcs libbase.a base_up.o
c++ -c runtime/display/display.cpp -I. -o display.o && ar rcs libdisplay.a display.o
expect "an upward symbol is reported" 1 "libbase.a needs display_call() from runtime/display" \
  "$check" "$work/symbols" runtime/base="$work/symbols/libbase.a" runtime/display="$work/symbols/libdisplay.a"
rm libbase.a && c++ -c runtime/base/base.cpp -I. -o base.o && ar rcs libbase.a base.o
expect "downward symbols pass" 0 "layers point downwards" \
  "$check" "$work/symbols" runtime/base="$work/symbols/libbase.a" runtime/display="$work/symbols/libdisplay.a"

[ "$failures" -eq 0 ]
