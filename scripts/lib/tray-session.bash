# Helpers for scripts that run Zelvix in a real system tray on a virtual display: an Xvfb
# server, trayer (an XEmbed tray) or a StatusNotifierItem host along the top edge, a private
# session bus, and the app on a private configuration with the status text switched on.
# Sourced, not run.
#
#   tray_session_start DIR       start Xvfb and a session bus; DIR holds their state
#   tray_host_start TINT         start trayer with a panel of colour TINT (0xRRGGBB)
#   tray_sni_host_start COLOUR THEME
#                                start a bus of its own with a StatusNotifierWatcher and a GTK
#                                StatusNotifierItem tray of background COLOUR (#rrggbb) in GTK
#                                theme THEME; the app started next registers its item there
#   tray_app_start APP           start APP on the private configuration; sets tray_app_pid
#   tray_wait_for_icon           wait until the app's icon sits in the XEmbed tray
#   tray_sni_wait_for_item       wait until the app's item is registered; sets tray_sni_item
#   tray_sni_describe            print the item's icon sizes and tooltip
#   tray_sni_host_stop           end the host, its watcher and its bus
#   tray_stop PID                end one process started here
#   tray_session_stop            end everything started here
# Everything runs on $DISPLAY of the new server; the caller's display is never touched.
# TRAY_SNI_DEBUG=1 makes the StatusNotifierItem host log which drawing it picks and how it
# scales it ($DIR/sni-host.log).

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

tray_sni_host_start() {
  tray_sni_saved_bus=$DBUS_SESSION_BUS_ADDRESS
  # A fresh bus per host: Qt picks the StatusNotifierItem road only while a watcher with a
  # registered host is on the bus, and an XEmbed run after this one must not find it.
  local lines
  mapfile -t lines < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS=${lines[0]}
  tray_sni_bus_pid=${lines[1]}
  tray_pids+=("$tray_sni_bus_pid")
  status-notifier-watcher >"$tray_dir/sni-watcher.log" 2>&1 &
  tray_sni_watcher_pid=$!
  tray_pids+=("$tray_sni_watcher_pid")
  gdbus wait --session --timeout 10 org.kde.StatusNotifierWatcher ||
    { echo "tray session: the StatusNotifierWatcher did not start" >&2; return 1; }
  GTK_THEME=$2 gtk-sni-tray-standalone ${TRAY_SNI_DEBUG:+--log-level DEBUG} --top --beginning --size "$tray_panel_height" --color "$1" \
    >"$tray_dir/sni-host.log" 2>&1 &
  tray_host_pid=$!
  tray_pids+=("$tray_host_pid")
  for _ in $(seq 100); do
    if tray_sni_watcher_property IsStatusNotifierHostRegistered | grep -q true; then return 0; fi
    sleep 0.1
  done
  echo "tray session: the StatusNotifierItem host did not register" >&2
  return 1
}

tray_sni_watcher_property() {
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher "$1" 2>/dev/null
}

# Registration proves that Qt took the StatusNotifierItem road rather than XEmbed. An entry is
# a bus name, or a bus name with the item's object path.
tray_sni_wait_for_item() {
  local entry
  for _ in $(seq 300); do
    entry=$(tray_sni_watcher_property RegisteredStatusNotifierItems | grep -oE "'[^']+'" | head -n1 | tr -d "'" || true)
    if [ -n "$entry" ]; then
      tray_sni_item=${entry%%/*}
      tray_sni_item_path=/StatusNotifierItem
      [[ $entry == */* ]] && tray_sni_item_path=/${entry#*/}
      return 0
    fi
    sleep 0.1
  done
  echo "tray session: the app registered no StatusNotifierItem" >&2
  return 1
}

tray_sni_item_property() {
  gdbus call --session --dest "$tray_sni_item" --object-path "$tray_sni_item_path" \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
}

# The sizes of the drawings the item offers (IconPixmap is a list of width, height, ARGB
# bytes) and the tooltip's text (ToolTip is icon name, pixmaps, title, body).
tray_sni_describe() {
  local sizes tooltip
  sizes=$(tray_sni_item_property IconPixmap | grep -oE '\(([0-9]+), [0-9]+, \[' | grep -oE '^\([0-9]+' | tr -d '(' | tr '\n' ' ')
  tooltip=$(tray_sni_item_property ToolTip | sed -E "s/^.*@a\(iiay\) \[\], '([^']*)', '([^']*)'.*$/\1\2/")
  echo "item $tray_sni_item$tray_sni_item_path; icon sizes: ${sizes% }; tooltip: $tooltip"
}

tray_sni_host_stop() {
  tray_stop "$tray_host_pid"
  tray_stop "$tray_sni_watcher_pid"
  kill "$tray_sni_bus_pid" 2>/dev/null || true
  export DBUS_SESSION_BUS_ADDRESS=$tray_sni_saved_bus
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
