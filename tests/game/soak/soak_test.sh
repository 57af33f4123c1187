#!/usr/bin/env bash
# A long session of ordinary turns must level off: between the middle and
# the end of the session the string heap's block does not grow, the
# temporaries left over at the prompt stay the same, and the resident memory
# grows by no more than the heap's own size. Sizes only, no times.
# Usage: soak_test.sh game_playthrough soak.play [--no-resident-check]
# AddressSanitizer keeps freed blocks in a quarantine of up to 256 MB, so in
# that build resident memory says nothing about the game's own; the build
# passes --no-resident-check and the figure is only printed.
set -uo pipefail
runner="$1"
script="$2"
check_resident=1
if [ "${3:-}" = "--no-resident-check" ]; then check_resident=0; fi

output=$("$runner" "$script")
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the session did not end normally (status $status)"
  echo "$output" | tail -5
  exit 1
fi

echo "$output" | awk -v check_resident="$check_resident" '
  $1 == "figures" { n++; size[n] = $4; used[n] = $6; temps[n] = $8; rss[n] = $10 }
  END {
    if (n < 3) { print "FAIL: only " n " figures lines"; exit 1 }
    mid = int((n + 1) / 2)
    printf "start:  heap %d of %d bytes, %d temporaries, %d KiB resident\n", used[1], size[1], temps[1], rss[1]
    printf "middle: heap %d of %d bytes, %d temporaries, %d KiB resident\n", used[mid], size[mid], temps[mid], rss[mid]
    printf "end:    heap %d of %d bytes, %d temporaries, %d KiB resident\n", used[n], size[n], temps[n], rss[n]
    failed = 0
    if (size[n] != size[mid]) { print "FAIL: the heap block grew from " size[mid] " to " size[n]; failed = 1 }
    for (i = mid; i <= n; i++)
      if (temps[i] != temps[mid]) { print "FAIL: temporaries at the prompt went from " temps[mid] " to " temps[i]; failed = 1; break }
    if (check_resident && rss[n] >= 0 && (rss[n] - rss[mid]) * 1024 > size[n]) {
      print "FAIL: resident memory grew by " (rss[n] - rss[mid]) " KiB, more than the heap (" size[n] " bytes)"
      failed = 1
    }
    exit failed
  }'
