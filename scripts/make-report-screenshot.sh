#!/usr/bin/env bash
# Writes the report of a sample inventory with the program's report code and takes a
# screenshot of it in headless Chromium: docs/report-screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v chromium >/dev/null || apt-get install -y -qq chromium >/dev/null
cmake -S . -B build-sample -DCMAKE_BUILD_TYPE=Release -DCHATTELBOOK_TESTS=OFF >/dev/null
cmake --build build-sample -j2 --target chattelbook_core
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O1 -I. scripts/report-sample/make_sample_report.cpp \
    build-sample/libchattelbook_core.a $(wx-config --cxxflags --libs core,base) \
    -o "$work/make_sample_report"
report=$("$work/make_sample_report" "$work")
mkdir -p docs
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --screenshot="$PWD/docs/report-screenshot.png" \
    --window-size=1400,2200 "file://$report"
echo "docs/report-screenshot.png"
