#!/usr/bin/env bash
# The whole test suite, as CI runs it: installs what the suite needs beyond the
# Linux build (test libraries, Xvfb, clang and its sanitizer runtimes, Wine, the
# Windows cross toolchain), then runs the Linux build and its tests, the
# Windows module under Wine, the sanitizer build, the ThreadSanitizer build
# and a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh .ci/packages.txt .ci/packages-test.txt
bash scripts/setup-windows.sh

bash scripts/test.sh
bash scripts/test-windows.sh
bash scripts/test-sanitizers.sh
bash scripts/test-tsan.sh
bash scripts/fuzz.sh
