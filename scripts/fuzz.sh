#!/usr/bin/env bash
# Builds the libFuzzer targets in the instrumented build (scripts/instrumented.sh)
# and runs each for a bounded time (VELMOR_FUZZ_SECONDS, default 60) from the
# seed corpus in fuzz/corpus/<target>/. New inputs go to build-asan/corpus/,
# never into the repository. A crash, leak or failed check stops the run with
# its input saved as build-asan/artifacts/<target>/crash-*; turn it into a
# regression test. An input that runs longer than 25 s counts as a hang and
# fails the run too (fuzz/findings/ keeps the ones found so far).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${VELMOR_FUZZ_SECONDS:-60}
targets=(${VELMOR_FUZZ_TARGETS:-fuzz_state_block fuzz_user_preset fuzz_pack_import})
source scripts/instrumented.sh
cmake --build "$instrumented_build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

status=0
summary=()
passed=0
failed=0

for target in "${targets[@]}"; do
    seeds="fuzz/corpus/$target"
    work="$instrumented_build/corpus/$target"
    artifacts="$instrumented_build/artifacts/$target"
    log="$instrumented_build/$target.log"
    rm -rf "$artifacts"
    mkdir -p "$work" "$artifacts"

    dictionary=()
    [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")

    echo "== $target: ${seconds}s"
    set +e
    "$instrumented_build/fuzz/$target" "$work" "$seeds" "${dictionary[@]}" \
        -max_total_time="$seconds" -max_len=16384 -timeout=25 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1
    result=$?
    set -e

    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    corpus=$(ls "$work" | wc -l)
    summary+=("$target: ${executions:-?} executions, corpus $corpus, exit $result")

    if [ "$result" -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        status=1
        tail -n 60 "$log"
        ls -1 "$artifacts"
    fi
done

printf '%s\n' "${summary[@]}"
echo "fuzz: $passed passed, $failed failed"
exit "$status"
