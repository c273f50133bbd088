#!/usr/bin/env bash
# Takes PNG screenshots of the real main window and of the add and edit forms of the
# asset dialog: main-window.png, add-asset-dialog.png, edit-asset-dialog.png in docs/ (or
# the folder given). Runs under its own virtual display, or on the current one with
# --display.
set -euo pipefail
cd "$(dirname "$0")/.."
use_display=0
if [ "${1:-}" = "--display" ]; then
    use_display=1
    shift
fi
out="${1:-docs}"
bash scripts/install-deps.sh
cmake -S . -B build-shots -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-shots -j2 --target chattelbook_screenshots
mkdir -p "$out"
export NO_AT_BRIDGE=1
if [ "$use_display" = 1 ]; then
    ./build-shots/chattelbook_screenshots "$out"
else
    xvfb-run -a -s "-screen 0 1600x1200x24" ./build-shots/chattelbook_screenshots "$out"
fi
