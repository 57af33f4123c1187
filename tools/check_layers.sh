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

# The layer folder a path lies in ("" when none).
folder_of() {
  local path="$1" folder
  for folder in "${!rank_of[@]}"; do
    case "$path" in "$folder"/*) echo "$folder"; return ;; esac
  done
  echo ""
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
for folder in "${!rank_of[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r file; do
    while IFS= read -r included; do
      target="$(folder_of "$included")"
      [ -n "$target" ] || continue
      may_use "$folder" "$target" || report "$file includes $included (layer $target is not below $folder)"
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "$folder" -name '*.cpp' -o -name '*.h' | sort)
done

# ---- 2. Rescanned link groups -------------------------------------------------
while IFS= read -r hit; do
  report "rescanned link group: $hit"
done < <(find . -path ./build\* -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print |
         xargs grep -nE 'LINK_GROUP|RESCAN|start-group|LINK_INTERFACE_MULTIPLICITY' || true)

# ---- 3. Symbols between the built archives --------------------------------------
declare -A defined_in  # symbol -> folder that defines it
pairs=("$@")
strong_definitions() { nm -P -g --defined-only "$1" 2>/dev/null | awk '$2 ~ /^[TDBRC]$/ { print $1 }'; }
for pair in "${pairs[@]}"; do
  folder="${pair%%=*}"
  archive="${pair#*=}"
  [ -n "${rank_of[$folder]:-}" ] || { report "unknown layer folder $folder"; continue; }
  [ -f "$archive" ] || { report "no archive $archive"; continue; }
  while IFS= read -r symbol; do defined_in[$symbol]="$folder"; done < <(strong_definitions "$archive")
done
for pair in "${pairs[@]}"; do
  folder="${pair%%=*}"
  archive="${pair#*=}"
  [ -f "$archive" ] || continue
  while IFS= read -r symbol; do
    owner="${defined_in[$symbol]:-}"
    [ -n "$owner" ] || continue
    may_use "$folder" "$owner" ||
      report "$(basename "$archive") needs $(echo "$symbol" | c++filt) from $owner (not below $folder)"
  done < <(nm -P -u "$archive" 2>/dev/null | awk '{ print $1 }' | sort -u)
done

if [ "$findings" -ne 0 ]; then
  echo "$findings layering finding(s)"
  exit 1
fi
echo "layers point downwards"
