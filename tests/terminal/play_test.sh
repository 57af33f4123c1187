#!/usr/bin/env bash
# The playthrough in the terminal, its screens kept in a folder of its own.
#   play_test.sh <terminal_play> <tessaline>
set -euo pipefail
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$1" "$2" play "$dir"
