#!/usr/bin/env bash
# clang-format (the style in .clang-format) over the tracked C++ sources.
#   tools/format.sh           formats them in place
#   tools/format.sh --check   changes nothing; lists what would change and
#                             exits 1 when anything would
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
case "${1:-}" in
  --check) mode=(--dry-run --Werror) ;;
  "") ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format "${mode[@]}"
