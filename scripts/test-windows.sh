#!/usr/bin/env bash
# Cross-builds the 64-bit Windows module and its tests in build-win and runs
# them under Wine, on a virtual X server when there is no display. Run
# scripts/setup-windows.sh once first: it installs mingw-w64, Wine and the
# library sources.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
build=build-win
export CCACHE_BASEDIR="$PWD"

# Wine's 64-bit loader and server, as the build found them.
find_wine()
{
    wine=$(sed -n 's/^VELMOR_WINE64:FILEPATH=//p' "$build/CMakeCache.txt")
    [ -x "$wine" ] || { echo "Wine's 64-bit loader not found: run scripts/setup-windows.sh" >&2; exit 1; }
    wineserver=$(dirname "$wine")/wineserver
    [ -x "$wineserver" ] || wineserver=wineserver
}

# The same settings as the tests' emulator (plugin/Windows.cmake). Without
# mscoree and mshtml Wine offers no Mono or Gecko installer.
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Wine's desktop process lives as long as its server; end both when the tests
# are done so nothing outlives the display.
run_tests()
{
    local result=0
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 || result=$?
    "$wineserver" -k 2> /dev/null || true
    return $result
}

# Second entry, on the virtual display.
if [ "${1:-}" = "--run-tests" ]; then
    find_wine
    run_tests
    exit
fi

# An absolute toolchain path: the configuration hands it on to the library
# builds, which run in folders of their own.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_TESTS=ON \
    -DVELMOR_WARNINGS_AS_ERRORS=ON --toolchain "$PWD/plugin/MingwToolchain.cmake"
cmake --build "$build" -j "$jobs"

find_wine

# Set the prefix up once, without a display and without questions, before
# tests start Wine in parallel.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Setting up the Wine prefix $WINEPREFIX"
    if ! env -u DISPLAY -u WAYLAND_DISPLAY "$wine" wineboot --init > "$build/wineboot.log" 2>&1; then
        cat "$build/wineboot.log" >&2
        exit 1
    fi
    "$wineserver" -w
fi

if [ -n "${DISPLAY:-}" ]; then
    run_tests
else
    xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" --run-tests
fi
