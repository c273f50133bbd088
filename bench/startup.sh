#!/usr/bin/env bash
# Start-up time: from process start to the main window mapped and painted, for the program
# and for the minimal frame (the toolkit's floor), RUNS times each, taken in turns on one
# display. Both run from a scratch folder holding only the two executables, so neither
# finds the splash picture (a separate window) and only the main window's painting counts.
# Usage: startup.sh BUILD_DIR RUNS   (needs $DISPLAY; prints "name run mapped first painted")
set -euo pipefail
build=$(cd "$1" && pwd)
runs=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$build/chattelbook" "$build/chattelbook_minimal_frame" "$scratch/"
cd "$scratch"
program_title="Chattelbook by Bramblewick - untitled"
minimal_title="Minimal frame"
for run in $(seq 1 "$runs"); do
    for name in minimal chattelbook; do
        if [ "$name" = minimal ]; then
            times=$("$build/bench_paint_wait" "$minimal_title" ./chattelbook_minimal_frame)
        else
            times=$("$build/bench_paint_wait" "$program_title" ./chattelbook)
        fi
        echo "$name $run $times"
    done
done
