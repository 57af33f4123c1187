#!/usr/bin/env bash
# The processor time the game and the runtime use while they wait, as a
# share of one core over SECONDS each, read from /proc (cpu_share.sh). One
# script for what four used to measure; choose the parts:
#   waits     each game given in each of its waits: the introduction's
#             pause, command entry with the clock running, the help
#             screen's pause and the closing prompt (game_window_bench
#             --idle; a .exe runs under Wine and its wineserver is added)
#   threads   the runtime without the game, per thread (in creation order:
#             window thread, program thread, its fault watcher, display
#             thread, then the GL driver's own): the platform window alone
#             with its event loop idle, a press-any-key loop
#             (read_key_string back to back), the closing prompt
#             (end_program's poll), and the game at its first key pause
#   floor     the floor under command entry: the platform layer alone
#             showing a band that changes 30 times a second
#             (bench/present_floor/), on Linux and, when build-windows/ is
#             there, for the .exe under Wine; compare it with the "waits"
#             figure for command entry of the same round
#   renderer  command entry, windowed and in full screen with smoothing on
#             a 1920 x 1080 screen (an Xvfb of its own), with the software
#             renderer's helper threads as the game chooses them (none) and
#             with its default of one per processor
# Each round measures every part chosen in turn (renderer once, after the
# rounds), so that an old and a new build meet the same machine. Under Xvfb
# OpenGL runs in software (llvmpipe), which a machine with a GPU does not
# pay on its processor.
#   bench/wait_cpu.sh [--seconds N] [--rounds N] [--game PATH]... [part...]
#   (default: 10 s, 1 round, the bench tree's tessaline, the parts waits,
#   threads and floor)
source "$(dirname "$0")/game_common.sh"
source "$root/tools/windows/wine_prefix.sh"
source "$root/bench/cpu_share.sh"
seconds=10
rounds=1
games=()
parts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift ;;
    --rounds) rounds="$2"; shift ;;
    --game) games+=("$2"); shift ;;
    waits|threads|floor|renderer) parts+=("$1") ;;
    *) echo "usage: bench/wait_cpu.sh [--seconds N] [--rounds N] [--game PATH]... [waits|threads|floor|renderer]..." >&2
       exit 2 ;;
  esac
  shift
done
[ ${#parts[@]} -eq 0 ] && parts=(waits threads floor)
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; stop_wine_prefix; stop_xvfb' EXIT
build_game_targets tessaline game_window_bench key_echo_program platform_window_program present_floor
[ ${#games[@]} -eq 0 ] && games=("$build/tessaline")
windows="$root/build-windows"
if wants floor && [ -f "$windows/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$windows" -DTESSALINE_BENCH=ON >/dev/null
  cmake --build "$windows" --target present_floor tessaline -j2 >/dev/null
  start_wine_prefix
fi
case " ${games[*]}" in *.exe\ *|*.exe) [ -z "$wine_prefix_dir" ] && start_wine_prefix ;; esac

# waits: the game's own bench mode drives it into each wait.
measure_waits() { # game
  "$build/bench/window/game_window_bench" "$1" --idle "$seconds" | grep -v 'exit code 0 after'
}

# threads: a program started, two seconds to settle (the clock anchor waits
# up to 1 s), then its share and its threads'.
measure_program() { # label, command...
  local label="$1"; shift
  if [ ! -x "$1" ]; then
    echo "$label: $1 is not built"
    return
  fi
  "$@" </dev/null >/dev/null 2>&1 &
  pid=$!
  sleep 2
  cpu_share "$label" "$pid" "$seconds" per-thread || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}
measure_threads() {
  measure_program "platform window alone, event loop idle" "$build/tests/window/platform/platform_window_program" window
  measure_program "press-any-key loop (read_key_string)" "$build/tests/window/keys/key_echo_program" wait
  measure_program "closing prompt (end_program)" "$build/tests/window/keys/key_echo_program" prompt
  measure_program "game at its first key pause" "$build/tessaline"
}

# floor: the floor program's share after two seconds to settle
# (wineserver's added for a .exe, whose window is the one named $window_title).
measure_floor() { # program
  local started server="" before after server_before=0 server_after=0 hz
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
  pid=""
  awk -v p=$((after - before)) -v w=$((server_after - server_before)) -v hz="$hz" -v s="$seconds" -v wine="$server" \
    'BEGIN { printf "present floor                  %5.2f %% of a core", 100 * p / hz / s
             if (wine != "") printf " + wineserver %5.2f %% = %5.2f %%", 100 * w / hz / s, 100 * (p + w) / hz / s
             printf "\n" }'
}

# renderer: the game in command entry, windowed or in full screen with
# smoothing (Alt+Enter twice), with the given environment.
measure_renderer() { # label, full screen (0/1), then environment settings
  local label="$1" full="$2" window=""
  shift 2
  env "$@" "$build/tessaline" &
  pid=$!
  for _ in $(seq 100); do
    window="$(xdotool search --name "^$window_title\$" 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 0.5
  xdotool key --window "$window" --delay 50 Return space
  [ "$full" = 1 ] && { xdotool windowfocus "$window" 2>/dev/null; xdotool key --delay 300 alt+Return alt+Return; }
  sleep 2
  cpu_share "$label" "$pid" "$seconds"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  pid=""
}

for round in $(seq "$rounds"); do
  if wants waits; then
    for game in "${games[@]}"; do
      echo "== waits: $game (round $round)"
      measure_waits "$game"
    done
  fi
  if wants threads; then
    echo "== threads (round $round)"
    measure_threads
  fi
  if wants floor; then
    echo "== floor: Linux (round $round)"
    measure_floor "$build/bench/present_floor"
    if [ -n "$wine_prefix_dir" ] && [ -f "$windows/bench/present_floor.exe" ]; then
      echo "== floor: Windows under Wine (round $round)"
      measure_floor "$windows/bench/present_floor.exe"
    fi
  fi
done

if wants renderer; then
  echo "== renderer: command entry on a 1920 x 1080 screen"
  stop_xvfb
  start_private_xvfb 600 1920x1080x24
  helpers="LP_NUM_THREADS=$(nproc)"
  measure_renderer "windowed, the game's choice (no helpers)" 0
  measure_renderer "windowed, $helpers" 0 "$helpers"
  measure_renderer "full screen 1920x1080 smoothed, the game's choice" 1
  measure_renderer "full screen 1920x1080 smoothed, $helpers" 1 "$helpers"
fi
