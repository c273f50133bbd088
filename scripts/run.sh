#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHATTELBOOK_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target chattelbook
exec ./build/chattelbook "$@"
