#!/usr/bin/env bash
# The program's own options against the real executable, with no display:
# --help and --version answer and exit 0 without needing a window; any other
# command line reaches the game, which without a display ends with code 1
# and its "cannot open the window" message.
set -uo pipefail
program="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# arguments | expected exit code | pattern the output must match
cases=(
  "--version|0|^tessaline [0-9]+\.[0-9]+\.[0-9]+$"
  "--help|0|^Usage: tessaline \[--terminal \| --help \| --version\]"
  "|1|cannot open the window"
  "--help extra|1|cannot open the window"
  "--version --help|1|cannot open the window"
  "-h|1|cannot open the window"
  "--versions|1|cannot open the window"
  "a b|1|cannot open the window"
  "--terminal|1|cannot open the window: --terminal needs standard input and output to be a terminal"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r args want_code pattern <<<"$entry"
  # shellcheck disable=SC2086  # the arguments are split on purpose
  output="$(env -u DISPLAY "$program" $args 2>&1 </dev/null)"
  code=$?
  [ "$code" -eq "$want_code" ] || fail "'$args' exited $code, expected $want_code: $output"
  grep -Eq -- "$pattern" <<<"$output" || fail "'$args' printed '$output', expected /$pattern/"
done

# The version line is the project's version, the same the package carries.
[ -z "${2:-}" ] || [ "$(env -u DISPLAY "$program" --version)" = "tessaline $2" ] ||
  fail "--version does not print version $2"

# A failed write is an error, not a success.
if [ -w /dev/full ]; then
  env -u DISPLAY "$program" --version >/dev/full 2>/dev/null && fail "--version into a full device exited 0"
fi

[ "$failures" -eq 0 ] && echo "all command lines behave"
exit $((failures > 0))
