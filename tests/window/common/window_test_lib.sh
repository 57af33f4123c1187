# Shell helpers of the window test scripts, sourced by them:
#   source "$(dirname "$0")/../common/window_test_lib.sh"
# The helpers read the script's `out` (the file its program writes to) and
# `pid` (the program's process id) where they need them.

# The title of the game's window (and of the test programs' windows), by
# which the scripts find it: runtime_main's window_title
# (runtime/frame/startup.h), checked against it by
# tests/window/window_title_test.cpp.
window_title="Untitled"

# Gives the script the file `out` for its program's output, and a clean-up
# at exit that removes it and ends the program `pid` if it still runs.
use_output_file() {
  out="$(mktemp)"
  pid=""
  trap 'rm -f "$out"; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
}

# Starts a program, a Windows one (.exe) under Wine, with its output
# appended to `out` (Windows' line ends made plain) and no input; sets `pid`.
start_logged() { # program, arguments...
  local program="$1"
  shift
  if [[ "$program" == *.exe ]]; then
    wine "$program" "$@" </dev/null 2>/dev/null > >(stdbuf -oL tr -d '\r' >>"$out") &
  else
    "$program" "$@" </dev/null >>"$out" 2>&1 &
  fi
  pid=$!
}

# Prints the message and the end of the program's output; ends the test.
fail() {
  echo "FAIL: $*"
  if [ -n "${out:-}" ] && [ -s "$out" ]; then
    echo "--- program output (last 40 lines) ---"
    tail -40 "$out"
  fi
  exit 1
}

# Prints the id of a mapped window with exactly this name (a slow start-up,
# as under ThreadSanitizer, names it well before it can take the focus);
# given an output file, only once the program has written "ready" to it.
window_ready() { # name [output file]
  local id
  id="$(xdotool search --name "^$1\$" 2>/dev/null | head -1)"
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable' &&
    { [ -z "${2:-}" ] || grep -aq '^ready' "$2"; } && echo "$id"
}

# Waits for window_ready as `eventually` waits (at least 30 s: on a loaded
# machine an xlogo took longer than 10 s to map); prints the window's id.
wait_for_window() { # name [output file]
  eventually window_ready "$@"
}

# Waits (as `eventually` does) until openbox has finished its start-up;
# fails otherwise. Its theme's name (_OB_THEME) is the last thing it puts on
# the root window: a window mapped before then, once openbox already
# redirects map requests, could stay unmapped for good (2 runs in 8 when
# only its _NET_SUPPORTING_WM_CHECK was waited for; none in 16 since).
wait_for_window_manager() {
  eventually window_manager_running || fail "openbox did not start"
}
window_manager_running() { xprop -root _OB_THEME 2>/dev/null | grep -q ' = '; }

# Ends the window manager and waits for it to be gone: a window that the
# next test maps while openbox is still shutting down could be left
# unmapped, as one mapped during its start-up can be.
stop_window_manager() { # pid
  kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
}

# Gives a window the keyboard focus; where waiting for it fails (--sync),
# asks for it without waiting.
focus_window() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }

# Focuses a window and presses a key in it with no modifier held.
press_key_in() { # window id, key
  focus_window "$1"
  xdotool key --clearmodifiers "$2"
}

# Runs the command until it succeeds, for 100 tries and at least 30 s: a
# check that would otherwise follow a fixed sleep, which a busy machine or a
# sanitizer build can outlast. Success ends it at once.
eventually() { # command...
  local deadline=$((SECONDS + 30))
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.05
  done
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# Waits up to 5 s for a line matching the extended pattern.
wait_for_line() { # pattern [file, $out by default]
  for _ in $(seq 100); do
    grep -aqE "$1" "${2:-$out}" && return 0
    sleep 0.05
  done
  return 1
}

# Waits up to 5 s for the process `pid` to end; sets `code` to its exit code
# ("still running" if it did not end) and clears `pid`. Call it in the
# script's own shell, not inside $(...): only that shell can reap its child.
wait_for_exit() {
  code="still running"
  for _ in $(seq 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}
