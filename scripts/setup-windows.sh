#!/usr/bin/env bash
# Installs what the Windows build needs on Debian 12: the mingw-w64 cross
# compiler and the source packages of libpng, libjpeg and expat, which Debian ships
# for Linux only and the build compiles for Windows itself. (Wine, which runs
# the Windows tests, comes with the test command's packages.)
#
# Source entries are derived from the machine's own binary entries for this
# release, so the same mirrors serve both.
set -euo pipefail
cd "$(dirname "$0")/.."

export DEBIAN_FRONTEND=noninteractive
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
derived=/etc/apt/sources.list.d/velmor-deb-src.sources
legacy=/etc/apt/sources.list.d/velmor-deb-src.list

if [ -n "$codename" ] && [ ! -e "$derived" ] && [ ! -e "$legacy" ]; then
    # deb822 stanzas: every one that carries binaries of this release gets a
    # twin with source packages.
    stanzas=$(for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk -v release="$codename" 'BEGIN { RS = ""; ORS = "" }
        {
            n = split ($0, lines, "\n"); out = ""; binaries = 0; sources = 0; ours = 0; enabled = 1
            for (i = 1; i <= n; ++i)
            {
                line = lines[i]
                if (line ~ /^[ \t]*#/) continue
                if (line ~ /^Types:/)
                {
                    if (line ~ /[ \t]deb([ \t]|$)/) binaries = 1
                    if (line ~ /deb-src/) sources = 1
                    line = "Types: deb-src"
                }
                else if (line ~ /^Suites:/ && index (line, release) > 0) ours = 1
                else if (line ~ /^Enabled:[ \t]*[Nn]o/) enabled = 0
                out = out line "\n"
            }
            if (binaries && ! sources && ours && enabled) print out "\n"
        }' "$f"
    done)

    # One-line entries in sources.list and *.list.
    lines=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
        | awk -v release="$codename" '$1 == "deb" {
              for (i = 2; i <= NF; ++i) if (index ($i, release) == 1) { sub (/^deb/, "deb-src"); print; break }
          }' || true)

    if [ -n "$stanzas" ]; then
        printf '%s\n' "$stanzas" | $SUDO tee "$derived" > /dev/null
    fi
    if [ -n "$lines" ]; then
        printf '%s\n' "$lines" | $SUDO tee "$legacy" > /dev/null
    fi
fi

# The source indexes come with the next update; skip it when they are there.
if [ "$(apt-cache showsrc libpng1.6 libjpeg-turbo 2> /dev/null | grep -c '^Version:')" -eq 0 ]; then
    $SUDO apt-get update -q
fi

bash scripts/install-packages.sh .ci/packages.txt .ci/packages-windows.txt
