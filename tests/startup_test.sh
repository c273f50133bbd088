#!/usr/bin/env bash
# Starts the real program: an unknown argument gives the usage text and a non-zero exit
# without a window; a plain start shows the main window with its title.
set -u
program=$1
fail() { echo "FAIL: $*"; exit 1; }
window_titled() { xwininfo -root -tree 2>/dev/null | grep -F "\"$1\""; }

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
title="Chattelbook by Bramblewick - untitled"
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
