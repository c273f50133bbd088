#!/usr/bin/env bash
# Takes PNG screenshots of the real main window and of the add and edit forms of the
# asset dialog: main-window.png, add-asset-dialog.png, edit-asset-dialog.png in docs/ (or
# the folder given), and main-window-totals.png: the window on a 1366x768 screen with a
# window manager, showing expiry colours and the status line with the selected category's
# totals, the columns in their default order; search.png: that window with "oak" typed
# into the search field over the tree; and pdf-summary.png, the first page of the report
# exported as PDF (pdftoppm). Runs under
# its own virtual displays, or on the current one with --display.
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
    ./build-shots/chattelbook_screenshots "$out" totals
    ./build-shots/chattelbook_screenshots "$out" search
else
    xvfb-run -a -s "-screen 0 1600x1200x24" ./build-shots/chattelbook_screenshots "$out"
    xvfb-run -a -s "-screen 0 1366x768x24" bash tests/with_window_manager.sh \
        ./build-shots/chattelbook_screenshots "$out" totals
    xvfb-run -a -s "-screen 0 1366x768x24" bash tests/with_window_manager.sh \
        ./build-shots/chattelbook_screenshots "$out" search
fi
# The paper of the C locale (Letter), whatever the machine's own.
if [ "$use_display" = 1 ]; then
    LC_ALL=C ./build-shots/chattelbook_screenshots "$out" pdf
else
    LC_ALL=C xvfb-run -a -s "-screen 0 1600x1200x24" ./build-shots/chattelbook_screenshots "$out" pdf
fi
pdftoppm -r 60 -f 1 -l 1 -png -singlefile "$out/pdf-sample.pdf" "$out/pdf-summary"
rm "$out/pdf-sample.pdf"
echo "$out/pdf-summary.png"
