#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the product code, game/
# and runtime/, as the normal tree compiles it: the tree's
# compile_commands.json, which its configure exports. Exit status 1 on any
# finding.
#   tools/tidy.sh [build dir, default build] [jobs, default 2]
set -euo pipefail
cd "$(dirname "$0")/.."
tree="${1:-build}"
jobs="${2:-2}"
[ -f "$tree/compile_commands.json" ] || { echo "tidy: no $tree/compile_commands.json (configure the tree first)" >&2; exit 2; }
run-clang-tidy -p "$tree" -j "$jobs" -quiet "$PWD/(game|runtime)/" 2>&1 |
  grep -v -E '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Running clang-tidy|^clang-tidy-[0-9]+ ' || true
# run-clang-tidy's own status says whether a file failed.
exit "${PIPESTATUS[0]}"
