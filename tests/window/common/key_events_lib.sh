# The key events of platform_window_program and the table they are checked
# against, shared by the X11 window test and the Wine test, sourced after
# window_test_lib.sh (they read `out`, the program's output file).
#
# Each row: the xdotool keys | the key events they give, joined by "; ",
# each "K <key> <down> <modifiers> <character>" (the key by its name in the
# table of stored keys, tests/keys/stored_keys.txt, or 0; modifiers Shift 1, Ctrl 2,
# Alt 4; "*" for the events of Shift, Ctrl and Alt themselves, where
# machines differ). xdotool lets go of the modifiers of a chord before its
# key, so the key's release shows without them. An expected text that ends
# in "; ..." only has to begin the events.

# The rows every window back end gives alike.
common_key_rows=(
  "a|K 0 1 0 97; K 0 0 0 97"
  "shift+a|K LeftShift 1 * -1; K 0 1 1 65; K LeftShift 0 * -1; K 0 0 0 97"
  "ctrl+a|K LeftCtrl 1 * -1; K 0 1 2 97; K LeftCtrl 0 * -1; K 0 0 0 97"
  "ctrl+shift+2|K LeftCtrl 1 * -1; K LeftShift 1 * -1; K 0 1 3 64; K LeftShift 0 * -1; K LeftCtrl 0 * -1; K 0 0 0 50"
  "alt+x|K LeftAlt 1 * -1; K 0 1 4 120; K LeftAlt 0 * -1; K 0 0 0 120"
  "space|K 0 1 0 32; K 0 0 0 32"
  "Return Escape BackSpace Tab|K Enter 1 0 -1; K Enter 0 0 -1; K Escape 1 0 -1; K Escape 0 0 -1; K Backspace 1 0 -1; K Backspace 0 0 -1; K Tab 1 0 -1; K Tab 0 0 -1"
  "KP_Enter|K Enter 1 0 -1; K Enter 0 0 -1"
  "ctrl+Return|K LeftCtrl 1 * -1; K Enter 1 2 -1; K LeftCtrl 0 * -1; K Enter 0 0 -1"
  "ctrl+BackSpace|K LeftCtrl 1 * -1; K Backspace 1 2 -1; K LeftCtrl 0 * -1; K Backspace 0 0 -1"
  "shift+Tab|K LeftShift 1 * -1; K Tab 1 1 -1; K LeftShift 0 * -1; K Tab 0 0 -1"
  "Delete|K Delete 1 0 -1; K Delete 0 0 -1"
  "F1 F10 F11 F12|K F1 1 0 -1; K F1 0 0 -1; K F10 1 0 -1; K F10 0 0 -1; K F11 1 0 -1; K F11 0 0 -1; K F12 1 0 -1; K F12 0 0 -1"
  "Up Down Left Right|K Up 1 0 -1; K Up 0 0 -1; K Down 1 0 -1; K Down 0 0 -1; K Left 1 0 -1; K Left 0 0 -1; K Right 1 0 -1; K Right 0 0 -1"
  "Home End Prior Next Insert|K Home 1 0 -1; K Home 0 0 -1; K End 1 0 -1; K End 0 0 -1; K PageUp 1 0 -1; K PageUp 0 0 -1; K PageDown 1 0 -1; K PageDown 0 0 -1; K Insert 1 0 -1; K Insert 0 0 -1"
  "KP_Left|K Left 1 0 -1; K Left 0 0 -1"
  "Pause|K Pause 1 0 -1; K Pause 0 0 -1"
  # (xdotool holds the left key of a pair while it types the right one.)
  "Shift_R|K LeftShift 1 * -1; K RightShift 1 * -1; K LeftShift 0 * -1; K RightShift 0 * -1"
  "Control_R|K LeftCtrl 1 * -1; K RightCtrl 1 * -1; K LeftCtrl 0 * -1; K RightCtrl 0 * -1"
  "Alt_R|K LeftAlt 1 * -1; K RightAlt 1 * -1; K LeftAlt 0 * -1; K RightAlt 0 * -1"
)

# The key codes by name, from the table of stored keys.
declare -A key_code_of=()
while read -r word name value; do
  if [ "$word" = name ]; then key_code_of[$name]="$value"; fi
done <"$(dirname "${BASH_SOURCE[0]}")/../../keys/stored_keys.txt"
# The expected events with their key names turned into codes.
with_codes() {
  local text="$1 " name
  for name in "${!key_code_of[@]}"; do text="${text//K $name /K ${key_code_of[$name]} }"; done
  echo "${text% }"
}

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
  local expected
  expected="$(with_codes "$1")"; shift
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
