#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# Usage: scripts/test.sh [debug|asan-ubsan]   (default: debug)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/setup.sh --test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# Window tests need no display: they run on Qt's offscreen platform.
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)"
