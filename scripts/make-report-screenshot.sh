#!/usr/bin/env bash
# Writes the report of a sample inventory with the program's report code and takes a
# screenshot of it in headless Chromium: docs/report-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh chromium
cmake -S . -B build-sample -DCMAKE_BUILD_TYPE=Release -DCHATTELBOOK_TESTS=OFF \
    -DCHATTELBOOK_REPORT_SAMPLE=ON >/dev/null
cmake --build build-sample -j2 --target chattelbook_report_sample
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report=$(./build-sample/chattelbook_report_sample "$work")
mkdir -p docs
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --screenshot="$PWD/docs/report-screenshot.png" \
    --window-size=1400,2200 "file://$report"
echo "docs/report-screenshot.png"
