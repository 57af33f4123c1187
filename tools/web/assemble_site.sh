#!/usr/bin/env bash
# Puts what a web host serves, and nothing else, in BUILD/site/: the page
# (index.html, page.js, page.css, the manifest and its icons), the service
# worker and the game (tessaline.js, .wasm, .worker.js), with files.json,
# the SHA-256 of each file under one version. The version is written into
# the service worker, so a new publication is a new worker that keeps the
# new files (dist/web/service-worker.js); page.js checks the game's files against
# files.json, so two versions are never run together.
#   tools/web/assemble_site.sh [BUILD]   (default build-web)
set -euo pipefail
build="${1:-build-web}"
site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp "$build"/index.html "$build"/page.js "$build"/page.css "$build"/manifest.webmanifest "$site"/
cp "$build"/tessaline.js "$build"/tessaline.wasm "$build"/tessaline.worker.js "$site"/
cp "$build"/icon-32.png "$site"/icon-32.png
cp "$build"/icons/hicolor/128x128/apps/tessaline.png "$site"/icon-128.png
cp "$build"/icons/hicolor/256x256/apps/tessaline.png "$site"/icon-256.png

# The page's files, by SHA-256; the version is the hash of that list.
kept=(index.html page.js page.css manifest.webmanifest icon-32.png icon-128.png icon-256.png
      tessaline.js tessaline.wasm tessaline.worker.js)
hashes=""
for file in "${kept[@]}"; do
  hashes+="$(sha256sum "$site/$file" | cut -c1-64) $file"$'\n'
done
version="$(printf '%s' "$hashes" | sha256sum | cut -c1-16)"
{
  printf '{\n  "version": "%s",\n  "files": {\n' "$version"
  printf '%s' "$hashes" | awk 'NR > 1 { printf ",\n" } { printf "    \"%s\": \"%s\"", $2, $1 } END { printf "\n" }'
  printf '  }\n}\n'
} > "$site/files.json"
list="'./'"
for file in "${kept[@]}" files.json; do list+=", '$file'"; done
sed -e "s/^var version = 'development';/var version = '$version';/" \
    -e "s|^var files = \[\];|var files = [$list];|" "$build/service-worker.js" > "$site/service-worker.js"
grep -q "^var version = '$version';" "$site/service-worker.js"
echo "$site: version $version, $(du -sk "$site" | cut -f1) kB in $(ls "$site" | wc -l) files"
