# Sourced, not run: start_private_xvfb starts an X server of our own on a
# random display, exports DISPLAY and waits until it answers;
# stop_private_xvfb ends it (safe to call when none was started).
xvfb_pid=""
start_private_xvfb() { # lowest display number to pick from
  local display_number=$(( ${1:-90} + RANDOM % 400 ))
  Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display_number"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
stop_private_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
