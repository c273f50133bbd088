#!/usr/bin/env bash
# Runs a command on the current display with the openbox window manager, so windows and
# dialogs get the keyboard focus as on a desktop (key events in the GUI tests need it).
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# openbox takes the display's window-manager selection when it is ready.
for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
