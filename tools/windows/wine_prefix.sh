# Sourced, not run: start_wine_prefix makes a fresh 64-bit Wine prefix in a
# temporary folder outside the clone and exports WINEPREFIX and the quiet
# Wine settings; stop_wine_prefix ends its wineserver and removes it.
wine_prefix_dir=""
start_wine_prefix() {
  wine_prefix_dir="$(mktemp -d /tmp/tessaline-wine.XXXXXX)"
  export WINEPREFIX="$wine_prefix_dir" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >/dev/null 2>&1
  # Unmanaged windows: without a window manager a managed window's close
  # would wait about 2 s.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
}
stop_wine_prefix() {
  [ -n "$wine_prefix_dir" ] || return 0
  WINEPREFIX="$wine_prefix_dir" wineserver -k 2>/dev/null || true
  rm -rf "$wine_prefix_dir"
  wine_prefix_dir=""
}
