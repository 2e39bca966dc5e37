#!/usr/bin/env bash
# Runs one of the outside VST3 validators for the test suite:
#   run-validator.sh validator|validator.exe|pluginval <arguments...>
# The program is looked up in the folder $VELMOR_VALIDATORS, then on PATH,
# then in ../shared/validators beside the repository. When it is nowhere the
# test is reported as skipped (exit 77), so a clone without them still passes.
# validator.exe runs under $VELMOR_WINE (the tests set it, with the prefix).
set -uo pipefail

name=$1
shift
repo=$(cd "$(dirname "$0")/.." && pwd)

program=""
for candidate in "${VELMOR_VALIDATORS:+$VELMOR_VALIDATORS/$name}" "$(command -v "$name" 2> /dev/null)" \
                 "$repo/../shared/validators/$name"; do
    if [ -n "$candidate" ] && [ -f "$candidate" ]; then
        program=$candidate
        break
    fi
done

if [ -z "$program" ]; then
    echo "SKIPPED: $name not found; set VELMOR_VALIDATORS to its folder, put it on PATH or into ../shared/validators"
    exit 77
fi

command=("$program" "$@")
if [[ "$name" == *.exe ]]; then
    command=("${VELMOR_WINE:?the Windows validator needs Wine}" "${command[@]}")
elif [ "$name" = pluginval ] && [ -z "${DISPLAY:-}" ]; then
    # Its editor tests need a display.
    command=(xvfb-run -a -s "-screen 0 1600x1000x24" "${command[@]}")
fi

echo "Running: ${command[*]}"
"${command[@]}"
result=$?

if [ "$result" -ne 0 ]; then
    echo "FAILED (exit $result). To repeat:"
    printf ' %q' "${command[@]}"
    echo
fi
exit "$result"
