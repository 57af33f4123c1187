# Sourced, not run: start_private_xvfb starts an X server of our own on a
# free display, exports DISPLAY and waits until it answers;
# stop_private_xvfb ends it (safe to call when none was started).
# tools/with_private_xvfb.sh runs one command this way.
#
# The server runs with -noreset. By default an X server resets itself when
# its last client leaves, and a connection that arrives during the reset is
# refused: a program started right after a probe such as xdpyinfo could
# then find no display at all.
xvfb_pid=""
start_private_xvfb() { # lowest display number to pick from [, screen size]
  local lowest="${1:-90}" screen="${2:-1280x1024x24}" display_number
  for _ in $(seq 10); do
    display_number=$(( lowest + RANDOM % 400 ))
    # A number whose lock names a live process is in use. The lock and the
    # socket of a server that was killed are taken over by the new server.
    local holder
    holder="$(tr -dc 0-9 2>/dev/null <"/tmp/.X$display_number-lock")" || holder=""
    [ -n "$holder" ] && kill -0 "$holder" 2>/dev/null && continue
    Xvfb ":$display_number" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display_number"
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      # The server that answers must be ours: one started at the same moment
      # on the same number holds the lock, and ours gives up.
      if xdpyinfo >/dev/null 2>&1; then
        holder="$(tr -dc 0-9 2>/dev/null <"/tmp/.X$display_number-lock")" || holder=""
        [ "$holder" = "$xvfb_pid" ] && return 0
        break
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  return 1
}
stop_private_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
