#!/usr/bin/env bash
# Writes the report of a sample inventory with the program's report code and takes a
# screenshot of it in headless Chromium: docs/report-screenshot.png. With --embedded the
# report carries its pictures, whose files are deleted before the browser opens it:
# docs/report-embedded-pictures.png.
set -euo pipefail
cd "$(dirname "$0")/.."
embed=()
shot=docs/report-screenshot.png
if [ "${1:-}" = "--embedded" ]; then
    embed=(--embed-pictures)
    shot=docs/report-embedded-pictures.png
fi
bash scripts/install-deps.sh chromium
cmake -S . -B build-sample -DCMAKE_BUILD_TYPE=Release -DCHATTELBOOK_TESTS=OFF \
    -DCHATTELBOOK_REPORT_SAMPLE=ON >/dev/null
cmake --build build-sample -j2 --target chattelbook_report_sample
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report=$(./build-sample/chattelbook_report_sample "$work" "${embed[@]}")
if [ ${#embed[@]} -gt 0 ]; then
    # Only the report travels: the pictures it shows come from the page itself.
    rm "$work"/*.png
fi
mkdir -p docs
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --screenshot="$PWD/$shot" \
    --window-size=1400,2200 "file://$report"
echo "$shot"
