#!/usr/bin/env bash
# Builds everything in build/ and runs the whole test suite. Editor and host
# tests need a display, so the suite runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export CCACHE_BASEDIR="$PWD"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_TESTS=ON -DVELMOR_BUILD_BENCHMARKS=ON \
    -DVELMOR_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"

if [ -n "${DISPLAY:-}" ]; then
    ctest --test-dir build --output-on-failure -j "$jobs"
else
    xvfb-run -a -s "-screen 0 1600x1000x24" ctest --test-dir build --output-on-failure -j "$jobs"
fi
