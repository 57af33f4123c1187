#!/usr/bin/env bash
# Checks that the code's layers point only downwards.
#
#   tools/check_layers.sh SOURCE_DIR [FOLDER=ARCHIVE ...]
#
# 1. No source file includes a header from a layer above its own, or from a
#    sibling layer (input and display stand side by side).
# 2. No CMake file links libraries as a rescanned group: every library must
#    link with the ones below it in one pass.
# 3. For each FOLDER=ARCHIVE pair (the static library built from a folder),
#    no symbol the archive needs is defined only in a higher or sibling
#    layer's archive: a call upwards would need a rescanned group to link.
# Prints every finding and exits 1 when there is one.
set -euo pipefail

source_dir="${1:?usage: check_layers.sh SOURCE_DIR [FOLDER=ARCHIVE ...]}"
shift

# Lowest first; folders on one line are siblings of the same rank.
layers=(
  "runtime/platform"
  "runtime/base"
  "runtime/console"
  "runtime/input runtime/display"
  "runtime/frame"
  "game"
)

declare -A rank_of
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank_of[$folder]=$i; done
done

# The layer folder a path lies in, into $folder_found ("" when none); no
# subshell, as it runs once per include.
folder_of() {
  local path="$1" folder
  folder_found=""
  for folder in "${!rank_of[@]}"; do
    case "$path" in "$folder"/*) folder_found="$folder"; return ;; esac
  done
}

# True when code in folder $1 may use folder $2.
may_use() {
  [ "$1" = "$2" ] && return 0
  [ "${rank_of[$2]}" -lt "${rank_of[$1]}" ]
}

findings=0
report() { echo "$*"; findings=$((findings + 1)); }

# ---- 1. Includes ------------------------------------------------------------
cd "$source_dir"
# One awk pass per layer lists each file's quoted includes as "file<TAB>path".
for folder in "${!rank_of[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=$'\t' read -r file included; do
    folder_of "$included"
    [ -n "$folder_found" ] || continue
    may_use "$folder" "$folder_found" || report "$file includes $included (layer $folder_found is not below $folder)"
  done < <(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
           xargs -0 -r awk '/^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"/ { split($0, part, "\""); print FILENAME "\t" part[2] }')
done

# ---- 2. Rescanned link groups -------------------------------------------------
while IFS= read -r hit; do
  report "rescanned link group: $hit"
done < <(find . -path ./build\* -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print |
         xargs grep -nE 'LINK_GROUP|RESCAN|start-group|LINK_INTERFACE_MULTIPLICITY' || true)

# ---- 3. Symbols between the built archives --------------------------------------
# One nm per archive lists its symbols ("name type"); awk matches them (tens
# of thousands of undefined names): first "symbol folder" for every strong
# definition, then, per archive, each undefined symbol whose defining folder
# is not below the archive's.
pairs=("$@")
ranks="$(for folder in "${!rank_of[@]}"; do echo "$folder ${rank_of[$folder]}"; done)"
symbols="$(mktemp -d)"
trap 'rm -rf "$symbols"' EXIT
for i in "${!pairs[@]}"; do
  folder="${pairs[$i]%%=*}"
  archive="${pairs[$i]#*=}"
  [ -n "${rank_of[$folder]:-}" ] || { report "unknown layer folder $folder"; continue; }
  [ -f "$archive" ] || { report "no archive $archive"; continue; }
  nm -P -g "$archive" 2>/dev/null | awk '{ print $1, $2 }' >"$symbols/$i"
  awk -v folder="$folder" '$2 ~ /^[TDBRC]$/ { print $1, folder }' "$symbols/$i" >>"$symbols/defined"
done
for i in "${!pairs[@]}"; do
  folder="${pairs[$i]%%=*}"
  archive="${pairs[$i]#*=}"
  [ -f "$symbols/$i" ] || continue
  while read -r symbol owner; do
    report "$(basename "$archive") needs $(echo "$symbol" | c++filt) from $owner (not below $folder)"
  done < <(awk '$2 == "U" { print $1 }' "$symbols/$i" | sort -u |
           awk -v folder="$folder" -v ranks="$ranks" -v defined="$symbols/defined" '
             BEGIN {
               n = split(ranks, line, "\n")
               for (i = 1; i <= n; i++) { split(line[i], f, " "); rank[f[1]] = f[2] }
               while ((getline entry < defined) > 0) { split(entry, d, " "); owner[d[1]] = d[2] }
             }
             ($1 in owner) && owner[$1] != folder && rank[owner[$1]] >= rank[folder] { print $1, owner[$1] }')
done

if [ "$findings" -ne 0 ]; then
  echo "$findings layering finding(s)"
  exit 1
fi
echo "layers point downwards"
