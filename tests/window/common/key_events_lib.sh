# The key events of platform_window_program and the table they are checked
# against, shared by the X11 window test and the Wine test, sourced after
# window_test_lib.sh (they read `out`, the program's output file).
#
# Each row: the xdotool keys | the key events they give, joined by "; ",
# each "K <key> <down> <modifiers> <character>" (modifiers Shift 1, Ctrl 2,
# Alt 4; "*" for the events of Shift, Ctrl and Alt themselves, where
# machines differ). xdotool lets go of the modifiers of a chord before its
# key, so the key's release shows without them. An expected text that ends
# in "; ..." only has to begin the events.

# The rows every window back end gives alike.
common_key_rows=(
  "a|K 0 1 0 97; K 0 0 0 97"
  "shift+a|K 100304 1 * -1; K 0 1 1 65; K 100304 0 * -1; K 0 0 0 97"
  "ctrl+a|K 100306 1 * -1; K 0 1 2 97; K 100306 0 * -1; K 0 0 0 97"
  "ctrl+shift+2|K 100306 1 * -1; K 100304 1 * -1; K 0 1 3 64; K 100304 0 * -1; K 100306 0 * -1; K 0 0 0 50"
  "alt+x|K 100308 1 * -1; K 0 1 4 120; K 100308 0 * -1; K 0 0 0 120"
  "space|K 0 1 0 32; K 0 0 0 32"
  "Return Escape BackSpace Tab|K 13 1 0 -1; K 13 0 0 -1; K 27 1 0 -1; K 27 0 0 -1; K 8 1 0 -1; K 8 0 0 -1; K 9 1 0 -1; K 9 0 0 -1"
  "KP_Enter|K 13 1 0 -1; K 13 0 0 -1"
  "ctrl+Return|K 100306 1 * -1; K 13 1 2 -1; K 100306 0 * -1; K 13 0 0 -1"
  "ctrl+BackSpace|K 100306 1 * -1; K 8 1 2 -1; K 100306 0 * -1; K 8 0 0 -1"
  "shift+Tab|K 100304 1 * -1; K 9 1 1 -1; K 100304 0 * -1; K 9 0 0 -1"
  "Delete|K 21248 1 0 -1; K 21248 0 0 -1"
  "F1 F10 F11 F12|K 15104 1 0 -1; K 15104 0 0 -1; K 17408 1 0 -1; K 17408 0 0 -1; K 34048 1 0 -1; K 34048 0 0 -1; K 34304 1 0 -1; K 34304 0 0 -1"
  "Up Down Left Right|K 18432 1 0 -1; K 18432 0 0 -1; K 20480 1 0 -1; K 20480 0 0 -1; K 19200 1 0 -1; K 19200 0 0 -1; K 19712 1 0 -1; K 19712 0 0 -1"
  "Home End Prior Next Insert|K 18176 1 0 -1; K 18176 0 0 -1; K 20224 1 0 -1; K 20224 0 0 -1; K 18688 1 0 -1; K 18688 0 0 -1; K 20736 1 0 -1; K 20736 0 0 -1; K 20992 1 0 -1; K 20992 0 0 -1"
  "KP_Left|K 19200 1 0 -1; K 19200 0 0 -1"
  "Pause|K 100019 1 0 -1; K 100019 0 0 -1"
  # (xdotool holds the left key of a pair while it types the right one.)
  "Shift_R|K 100304 1 * -1; K 100303 1 * -1; K 100304 0 * -1; K 100303 0 * -1"
  "Control_R|K 100306 1 * -1; K 100305 1 * -1; K 100306 0 * -1; K 100305 0 * -1"
  "Alt_R|K 100308 1 * -1; K 100307 1 * -1; K 100308 0 * -1; K 100307 0 * -1"
)

# The key events reported so far, joined by "; ".
keys_read() { grep -aE '^K ' "$out" | tr '\n' ';' | sed 's/;/; /g; s/; $//'; }
keys_read_as() {
  local read_now
  read_now="$(keys_read)"
  case "$1" in
    *"; ...") [[ "$read_now" == "${1%; ...}"* ]] ;;
    *) [ "$read_now" = "$1" ] ;;
  esac
}

# Types the keys into the focused window and waits for the events; once
# they are in, a moment more lets any unexpected extra event arrive and
# show.
expect_keys() { # expected events, xdotool key arguments...
  local expected="$1"; shift
  : >"$out"
  xdotool key --delay 40 "$@"
  eventually keys_read_as "$expected" && sleep 0.2 && keys_read_as "$expected" ||
    fail "keys '$*' gave '$(keys_read)', expected '$expected'"
}

# Checks each row given.
expect_key_rows() { # rows...
  local row
  for row in "$@"; do
    # shellcheck disable=SC2086  # the key names are separate arguments
    expect_keys "${row#*|}" ${row%%|*}
  done
}
