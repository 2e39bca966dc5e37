#!/usr/bin/env bash
# Builds the plug-in, the test host and the suites where threads meet with
# ThreadSanitizer in build-tsan/ (clang, -O1 -g, the framework instrumented
# too) and runs them: the processor's tests, the editor, the end-to-end host
# tests and the threading stress test, the latter once more with ten times the
# actions. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-tsan
jobs=${VELMOR_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$PWD"
# Debug info is on here, which would otherwise make ccache key every object by
# its build folder; CI's fresh clone could then reuse nothing.
export CCACHE_NOHASHDIR=1

# RelWithDebInfo: the framework adds -O3 to Release builds after our -O1.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMOR_THREAD_SANITIZER=ON -DVELMOR_BUILD_TESTS=ON -DVELMOR_BUILD_BENCHMARKS=OFF -DVELMOR_WARNINGS_AS_ERRORS=ON
cmake --build "$build" -j "$jobs"

export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$PWD/scripts/sanitizers/tsan.supp"

ctest_command=(ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1800)

if [ -n "${DISPLAY:-}" ]; then
    "${ctest_command[@]}"
else
    xvfb-run -a -s "-screen 0 1600x1000x24" "${ctest_command[@]}"
fi
