# Sourced by test-sanitizers.sh and fuzz.sh: both use the one instrumented
# build in build-asan/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# coverage for libFuzzer), so JUCE is compiled once for the two.

instrumented_build=build-asan
jobs=${VELMOR_JOBS:-$(nproc)}
export CCACHE_BASEDIR="$PWD"
# Line tables are on here, which would otherwise make ccache key every object
# by its build folder; CI's fresh clone could then reuse nothing.
export CCACHE_NOHASHDIR=1

# A folder left from an earlier GCC build of the sanitizer suite is started
# afresh: CMake takes CC and CXX only when a folder is first configured.
cache="$instrumented_build/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:FILEPATH=.*clang' "$cache"; then
    rm -rf "$instrumented_build"
fi

CC=clang CXX=clang++ cmake -S . -B "$instrumented_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELMOR_SANITIZE=ON -DVELMOR_FUZZ=ON -DVELMOR_BUILD_TESTS=ON -DVELMOR_BUILD_BENCHMARKS=OFF \
    -DVELMOR_WARNINGS_AS_ERRORS=ON
