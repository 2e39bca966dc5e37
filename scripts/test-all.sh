#!/usr/bin/env bash
# The whole test suite, as CI runs it: the Linux build and its tests, the
# Windows module under Wine, the sanitizer build and a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/test.sh
bash scripts/test-windows.sh
bash scripts/test-sanitizers.sh
bash scripts/fuzz.sh
