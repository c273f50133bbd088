#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test under a virtual display with a window manager; a sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# The embedded report is opened in headless Chromium by the tests.
bash scripts/install-deps.sh chromium
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCHATTELBOOK_SANITIZE=ON >/dev/null
cmake --build build-test -j "$(nproc)"
cd build-test
export NO_AT_BRIDGE=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1600x1200x24" bash ../tests/with_window_manager.sh ctest --output-on-failure "$@"
