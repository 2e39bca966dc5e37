#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/instrumented.sh) and runs it. Any sanitizer report fails the run;
# leaks are reported at exit. The torture and stress tests run shorter here
# (VELMOR_TORTURE_SECONDS, VELMOR_STRESS_ACTIONS override that).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/instrumented.sh
suppressions="$PWD/scripts/sanitizers"

cmake --build "$instrumented_build" -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/ubsan.supp"
export VELMOR_TORTURE_SECONDS=${VELMOR_TORTURE_SECONDS:-20}
export VELMOR_STRESS_ACTIONS=${VELMOR_STRESS_ACTIONS:-300}

ctest_command=(ctest --test-dir "$instrumented_build" --output-on-failure -j "$jobs" --timeout 1200)

if [ -n "${DISPLAY:-}" ]; then
    "${ctest_command[@]}"
else
    xvfb-run -a -s "-screen 0 1600x1000x24" "${ctest_command[@]}"
fi
