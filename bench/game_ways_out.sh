#!/usr/bin/env bash
# The ways out of the real game with one core kept busy by a spinning
# process: the close button, Q, EXIT, Ctrl+Break, Ctrl+Scroll Lock and each
# ending (winning by the evidence and by the wall, brute, time-out). The
# game is driven by reading its screen: every key waits for the text of the
# pause it is meant for (bench/window/way_out_mode.cpp). Each way runs
# N times (default 20); every run must end with exit code 0 within a second
# of the last key or the close message. Prints, per way, the time from that
# moment to the end of the process: minimum, median and maximum.
# The time-out ending moves the game's clock with libfaketime ($LIBFAKETIME,
# or Debian's package faketime, which tools/deps.sh installs); without it
# that way is skipped.
#   bench/game_ways_out.sh [runs]
#   WAYS="quit brute" bench/game_ways_out.sh 5   runs only those ways
source "$(dirname "$0")/game_common.sh"
runs="${1:-20}"
hog=""
trap 'stop_xvfb; [ -n "$hog" ] && kill "$hog" 2>/dev/null; true' EXIT
build_game_targets tessaline game_window_bench send_close
player="$build/bench/window/game_window_bench"
send_close="$build/tests/window/common/send_close"

# One core busy for the whole measurement.
yes >/dev/null &
hog=$!

order=(close quit exit ctrl_break ctrl_scroll_lock win_by_evidence win_by_wall brute time_out)
[ -n "${WAYS:-}" ] && read -ra order <<<"$WAYS"

status=0
printf "%-18s %5s %7s %7s %7s %9s\n" way runs "min ms" "p50 ms" "max ms" "over 1 s"
for way in "${order[@]}"; do
  times=()
  failed=0
  skipped=0
  for ((i = 0; i < runs; ++i)); do
    set +e
    line="$("$player" "$build/tessaline" --way-out "$way" "$send_close" 2>/tmp/ways_out_error.$$)"
    code=$?
    set -e
    if [ "$code" = 77 ]; then skipped=1; break; fi
    if [ "$code" = 0 ] && [[ "$line" =~ way-out\ [a-z_]+\ ([0-9]+)\ exit\ 0 ]]; then
      times+=("${BASH_REMATCH[1]}")
    else
      failed=$((failed + 1))
      status=1
      echo "$way run $((i + 1)) failed: $line $(head -3 /tmp/ways_out_error.$$)" >&2
    fi
  done
  if [ "$skipped" = 1 ]; then
    printf "%-18s skipped (no libfaketime)\n" "$way"
    continue
  fi
  if [ ${#times[@]} -gt 0 ]; then
    read -r low p50 max over <<<"$(printf '%s\n' "${times[@]}" | sort -n |
      awk '{a[NR]=$1} $1>1000{o++} END {print a[1], a[int((NR+1)/2)], a[NR], o+0}')"
    [ "$over" -gt 0 ] && status=1
  else
    low=- p50=- max=- over=-
  fi
  printf "%-18s %5s %7s %7s %7s %9s%s\n" "$way" "$runs" "$low" "$p50" "$max" "$over" \
    "$([ "$failed" -gt 0 ] && echo "  ($failed runs failed)")"
done
rm -f /tmp/ways_out_error.$$
exit $status
