#!/usr/bin/env bash
# Installs what the Linux bundle needs to build (Debian 12, .ci/packages.txt),
# builds the plug-in and copies the bundle into ~/.vst3. With --windows it also
# installs the mingw-w64 cross toolchain and the library sources it compiles
# (scripts/setup-windows.sh) and cross-builds the 64-bit Windows bundle into
# build-win (see README). The test command installs what the suite needs.
set -euo pipefail
cd "$(dirname "$0")/.."

windows=0
[ "${1:-}" = "--windows" ] && windows=1

bash scripts/install-packages.sh .ci/packages.txt
[ "$windows" -eq 0 ] || bash scripts/setup-windows.sh

export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_TESTS=OFF -DVELMOR_BUILD_BENCHMARKS=OFF
cmake --build build -j "$(nproc)" --target VelmorVol21_VST3

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/VELMOR VOL 21.vst3"
cp -R "build/VelmorVol21_artefacts/Release/VST3/VELMOR VOL 21.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/VELMOR VOL 21.vst3"

if [ "$windows" -eq 1 ]; then
    cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMOR_BUILD_TESTS=OFF \
        --toolchain "$PWD/plugin/MingwToolchain.cmake"
    cmake --build build-win -j "$(nproc)" --target VelmorVol21_VST3
    echo "Built build-win/VelmorVol21_artefacts/Release/VST3/VELMOR VOL 21.vst3 (64-bit Windows)"
fi
