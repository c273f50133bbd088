#!/usr/bin/env bash
# Starts the real program: an unknown argument gives the usage text and a non-zero exit
# without a window; a plain start shows the main window with its title.
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
window_titled() { xwininfo -root -tree 2>/dev/null | grep -F "\"$1\""; }
title="Chattelbook by Bramblewick - untitled"

# Run on a screen of its own (see the end): the window, frame included, lies on the screen.
if [ "${2:-}" = "--window-on-screen" ]; then
    "$program" &
    pid=$!
    for _ in $(seq 1 100); do
        window_titled "$title" >/dev/null && break
        sleep 0.2
    done
    sleep 1  # the window manager places and sizes it
    id=$(window_titled "$title" | awk '{print $1}' | head -n 1)
    [ -n "$id" ] || { kill "$pid"; fail "no window titled \"$title\""; }
    info=$(xwininfo -id "$id")
    x=$(awk -F: '/Absolute upper-left X/ {print $2}' <<<"$info")
    y=$(awk -F: '/Absolute upper-left Y/ {print $2}' <<<"$info")
    w=$(awk -F: '/Width/ {print $2}' <<<"$info")
    h=$(awk -F: '/Height/ {print $2}' <<<"$info")
    # left, right, top, bottom
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    screen=$(xwininfo -root | awk -F: '/Width|Height/ {printf "%d ", $2}')
    read -r screen_w screen_h <<<"$screen"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    outer="$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
        [ $((x + w + right)) -le "$screen_w" ] && [ $((y + h + bottom)) -le "$screen_h" ] ||
        fail "the window ($outer) is not within the ${screen_w}x$screen_h screen"
    echo "ok: the window ($outer) lies within the ${screen_w}x$screen_h screen"
    exit 0
fi

output=$(timeout 20 "$program" --foo 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "--foo exited 0"
[ "$status" -ne 124 ] || fail "--foo did not end by itself"
grep -q -i "usage" <<<"$output" || fail "--foo printed no usage text: $output"
grep -q "foo" <<<"$output" || fail "--foo was not named in the error: $output"
echo "ok: --foo exits $status with the usage text"

# Started from a folder without resources: no splash, no message, just the window.
empty_dir=$(mktemp -d)
trap 'rm -rf "$empty_dir"' EXIT
(cd "$empty_dir" && exec "$program") &
pid=$!
for _ in $(seq 1 100); do
    window_titled "$title" >/dev/null && break
    sleep 0.2
done
line=$(window_titled "$title")
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ -n "$line" ] || fail "no window titled \"$title\""
echo "ok: window \"$title\" shown"


# A 1366x768 laptop screen, with a window manager, where the fitted window is too tall.
xvfb-run -a -s "-screen 0 1366x768x24" bash "$here/with_window_manager.sh" \
    bash "$here/startup_test.sh" "$program" --window-on-screen || exit 1
