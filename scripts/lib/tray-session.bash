# Helpers for scripts that run Zelvix in a real system tray on a virtual display: an Xvfb
# server, trayer (an XEmbed tray) along the top edge, a private session bus, and the app on a
# private configuration with the status text switched on. Sourced, not run.
#
#   tray_session_start DIR       start Xvfb and a session bus; DIR holds their state
#   tray_host_start TINT         start trayer with a panel of colour TINT (0xRRGGBB)
#   tray_app_start APP           start APP on the private configuration; sets tray_app_pid
#   tray_wait_for_icon           wait until the app's icon sits in the tray
#   tray_stop PID                end one process started here
#   tray_session_stop            end everything started here
# Everything runs on $DISPLAY of the new server; the caller's display is never touched.

tray_pids=()
tray_panel_height=24
tray_panel_width=120

tray_session_start() {
  tray_dir=$1
  mkdir -p "$tray_dir"
  : > "$tray_dir/display"
  Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"$tray_dir/display" 2>"$tray_dir/xvfb.log" &
  tray_pids+=($!)
  for _ in $(seq 100); do [ -s "$tray_dir/display" ] && break; sleep 0.1; done
  [ -s "$tray_dir/display" ] || { echo "tray session: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$tray_dir/display")"
  # A bus of our own: the app's notifications and probes stay off the user's bus, and no
  # StatusNotifierItem host on it can take the icon away from the XEmbed tray.
  eval "$(dbus-launch --sh-syntax)"
  tray_pids+=("$DBUS_SESSION_BUS_PID")
  export XDG_CONFIG_HOME="$tray_dir/config" XDG_DATA_HOME="$tray_dir/data" XDG_CACHE_HOME="$tray_dir/cache"
  mkdir -p "$XDG_CONFIG_HOME/zelvix" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  # Past the first-run screens, with the status text on, as a user who has set it up.
  cat > "$XDG_CONFIG_HOME/zelvix/com.zelvix.app.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://127.0.0.1/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>hasCompletedOnboarding</key>
	<true/>
	<key>hasSeenWelcomeScreen</key>
	<true/>
	<key>menuBarStatsEnabled</key>
	<true/>
</dict>
</plist>
PLIST
}

tray_host_start() {
  trayer --edge top --align left --widthtype pixel --width "$tray_panel_width" \
    --heighttype pixel --height "$tray_panel_height" \
    --transparent true --alpha 0 --tint "$1" --SetDockType true --expand true \
    >"$tray_dir/trayer.log" 2>&1 &
  tray_host_pid=$!
  tray_pids+=("$tray_host_pid")
  # The tray is ready once it owns the system-tray selection of screen 0.
  for _ in $(seq 100); do
    if xwininfo -root -tree 2>/dev/null | grep -qi trayer; then return 0; fi
    sleep 0.1
  done
  echo "tray session: trayer did not start" >&2
  return 1
}

tray_app_start() {
  QT_QPA_PLATFORM=xcb "$1" >"$tray_dir/app.log" 2>&1 &
  tray_app_pid=$!
  tray_pids+=("$tray_app_pid")
}

# The icon is embedded once the app's icon window hangs below trayer's panel (a nested
# window of class "Quorvane" in the window tree).
tray_wait_for_icon() {
  for _ in $(seq 300); do
    if xwininfo -root -tree 2>/dev/null | grep -qE '^ {9,}0x[0-9a-f]+ .*\("Quorvane" '; then
      return 0
    fi
    sleep 0.1
  done
  echo "tray session: the icon did not appear in the tray" >&2
  return 1
}

tray_stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

tray_session_stop() {
  local i
  for ((i = ${#tray_pids[@]} - 1; i >= 0; i--)); do
    tray_stop "${tray_pids[i]}"
  done
  tray_pids=()
}
