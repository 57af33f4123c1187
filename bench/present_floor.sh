#!/usr/bin/env bash
# The floor under the game's command entry: the share of a core that the
# platform layer alone (bench/present_floor/) uses to show a band that
# changes 30 times a second, woken by another thread, next to the game's
# command entry (game_window_bench --idle), on Linux and, when the Windows
# tree is there (tools/windows.sh), for the .exe under Wine (with its
# wineserver). Each round measures every program in turn, so that they meet
# the same machine.
#   bench/present_floor.sh [seconds, default 10] [rounds, default 1]
source "$(dirname "$0")/game_common.sh"
source "$root/tools/windows/wine_prefix.sh"
source "$root/bench/cpu_share.sh"
trap 'stop_wine_prefix; stop_xvfb' EXIT
seconds="${1:-10}"
rounds="${2:-1}"
build_game_targets tessaline present_floor game_window_bench
windows="$root/build-windows"
if [ -f "$windows/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$windows" -DTESSALINE_BENCH=ON >/dev/null
  cmake --build "$windows" --target present_floor tessaline -j2 >/dev/null
  start_wine_prefix
fi

# The floor program's share over $seconds after two to settle (wineserver's
# added for a .exe, whose window is the one named "Untitled").
measure_floor() { # program
  local started pid server="" before after server_before=0 server_after=0 hz
  hz="$(getconf CLK_TCK)"
  case "$1" in
    *.exe) wine "$1" >/dev/null 2>&1 & ;;
    *) "$1" >/dev/null 2>&1 & ;;
  esac
  started=$!
  pid=$started
  sleep 2
  case "$1" in
    *.exe) pid="$(pgrep -n -f 'present_floor\.exe')"; server="$(pgrep -n wineserver)" ;;
  esac
  before="$(stat_ticks "/proc/$pid/stat")"
  [ -n "$server" ] && server_before="$(stat_ticks "/proc/$server/stat")"
  sleep "$seconds"
  after="$(stat_ticks "/proc/$pid/stat")"
  [ -n "$server" ] && server_after="$(stat_ticks "/proc/$server/stat")"
  kill "$pid" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
  awk -v p=$((after - before)) -v w=$((server_after - server_before)) -v hz="$hz" -v s="$seconds" -v wine="$server" \
    'BEGIN { printf "present floor                  %5.2f %% of a core", 100 * p / hz / s
             if (wine != "") printf " + wineserver %5.2f %% = %5.2f %%", 100 * w / hz / s, 100 * (p + w) / hz / s
             printf "\n" }'
}

for round in $(seq "$rounds"); do
  echo "== Linux (round $round)"
  measure_floor "$build/bench/present_floor"
  "$build/bench/window/game_window_bench" "$build/tessaline" --idle "$seconds" | grep 'command entry'
  if [ -n "$wine_prefix_dir" ]; then
    echo "== Windows under Wine (round $round)"
    measure_floor "$windows/bench/present_floor.exe"
    "$build/bench/window/game_window_bench" "$windows/tessaline.exe" --idle "$seconds" | grep 'command entry'
  fi
done
