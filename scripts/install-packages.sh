#!/usr/bin/env bash
# Installs the Debian packages named in the given lists (one a line) that are
# not installed yet. When all are there it changes nothing and needs no root,
# so the test command can call it on every run.
#   install-packages.sh .ci/packages.txt [.ci/packages-test.txt ...]
set -euo pipefail

missing=()
for list in "$@"; do
    while read -r package; do
        [ -n "$package" ] || continue
        status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2> /dev/null || true)
        [ "$status" = installed ] || missing+=("$package")
    done < "$list"
done

[ "${#missing[@]}" -gt 0 ] || exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

echo "Installing ${missing[*]}"
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
