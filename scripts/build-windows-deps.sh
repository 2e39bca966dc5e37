#!/usr/bin/env bash
# Builds the libraries that Debian ships for Linux only as static mingw-w64
# libraries: libpng, libjpeg and expat from Debian's own source packages (deb-src
# must be enabled, see scripts/setup-windows.sh) and GoogleTest from
# /usr/src/googletest. The Windows configuration runs it once per build folder:
#   build-windows-deps.sh <prefix> <toolchain file> <work folder>
set -euo pipefail

prefix=$1
toolchain=$2
work=$3

mkdir -p "$prefix" "$work/src"
generator=()
command -v ninja > /dev/null && generator=(-G Ninja)
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
jobs=$(nproc)

common=("${generator[@]}" "${launcher[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

# Unpacks Debian's source package into $work/src/<name> and prints that folder.
# The newest version whose files the mirror serves wins: a security update's
# index can be ahead of its pool.
fetch_source()
{
    local name=$1 dest=$work/src/$1
    if [ -f "$dest/.unpacked" ]; then
        echo "$dest"
        return
    fi

    local scratch
    scratch=$(mktemp -d "$work/src/fetch.XXXXXX")
    local versions
    versions=$(apt-cache showsrc "$name" | awk '/^Version:/ { print $2 }' | sort -u \
        | sort -r -t' ' -k1,1 -V)
    [ -n "$versions" ] || { echo "no source package $name: enable deb-src (scripts/setup-windows.sh)" >&2; exit 1; }

    local version fetched=""
    for version in $versions; do
        if (cd "$scratch" && apt-get source -q "$name=$version" > fetch.log 2>&1); then
            fetched=$version
            break
        fi
        rm -rf "${scratch:?}"/*
    done
    [ -n "$fetched" ] || { echo "cannot download the source of $name" >&2; cat "$scratch/fetch.log" >&2; exit 1; }

    local unpacked
    unpacked=$(find "$scratch" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    rm -rf "$dest"
    mv "$unpacked" "$dest"
    echo "$fetched" > "$dest/.unpacked"
    rm -rf "$scratch"
    echo "$dest"
}

build()
{
    local source=$1 binary=$2
    shift 2
    cmake -S "$source" -B "$binary" "${common[@]}" "$@" > "$binary.log" 2>&1 \
        || { cat "$binary.log" >&2; exit 1; }
    cmake --build "$binary" -j "$jobs" >> "$binary.log" 2>&1 || { tail -n 60 "$binary.log" >&2; exit 1; }
    cmake --install "$binary" >> "$binary.log" 2>&1 || { tail -n 20 "$binary.log" >&2; exit 1; }
}

zlib=$(x86_64-w64-mingw32-gcc-posix -print-file-name=libz.a)
[ -f "$zlib" ] || { echo "libz.a for mingw-w64 missing: install libz-mingw-w64-dev" >&2; exit 1; }

if [ ! -f "$prefix/lib/libpng16.a" ]; then
    png=$(fetch_source libpng1.6)
    build "$png" "$work/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$zlib" \
        -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
fi

if [ ! -f "$prefix/lib/libjpeg.a" ]; then
    jpeg=$(fetch_source libjpeg-turbo)
    cmake -S "$jpeg" -B "$work/libjpeg" "${common[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF > "$work/libjpeg.log" 2>&1 \
        || { cat "$work/libjpeg.log" >&2; exit 1; }

    # Windows' rpcndr.h declares a global boolean as unsigned char; libjpeg's
    # Windows configuration then leaves its own out. But JUCE includes
    # jpeglib.h inside a namespace of its own, after rpcndr.h, and expects a
    # boolean there too. Declare it always, with the same type, so both agree.
    perl -0pi -e 's/#ifndef __RPCNDR_H__[^\n]*\n(typedef unsigned char boolean;)\n#endif/$1/' \
        "$work/libjpeg/jconfig.h"
    if ! grep -q "^typedef unsigned char boolean;" "$work/libjpeg/jconfig.h"; then
        printf '\n#ifndef HAVE_BOOLEAN\n#define HAVE_BOOLEAN\ntypedef unsigned char boolean;\n#endif\n' \
            >> "$work/libjpeg/jconfig.h"
    fi

    cmake --build "$work/libjpeg" -j "$jobs" --target jpeg-static >> "$work/libjpeg.log" 2>&1 \
        || { tail -n 60 "$work/libjpeg.log" >&2; exit 1; }
    mkdir -p "$prefix/include" "$prefix/lib"
    cp "$work/libjpeg/libjpeg.a" "$prefix/lib/"
    cp "$jpeg/jpeglib.h" "$jpeg/jmorecfg.h" "$jpeg/jerror.h" "$jpeg/jpegint.h" "$work/libjpeg/jconfig.h" \
        "$prefix/include/"
fi

if [ ! -f "$prefix/lib/libexpat.a" ]; then
    expat=$(fetch_source expat)
    # The upstream tree is the package's expat/ folder in some versions.
    [ -f "$expat/CMakeLists.txt" ] || expat=$expat/expat
    cmake -S "$expat" -B "$work/expat" "${common[@]}" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
        -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF \
        > "$work/expat.log" 2>&1 || { cat "$work/expat.log" >&2; exit 1; }

    # Debian's security fixes test "#if XML_DTD == 1", as its own (autotools)
    # configuration defines it; the CMake one defines it empty.
    sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$work/expat/expat_config.h"
    grep -q "^#define XML_DTD 1$" "$work/expat/expat_config.h" \
        || { echo "expat's configuration has no XML_DTD" >&2; exit 1; }

    cmake --build "$work/expat" -j "$jobs" >> "$work/expat.log" 2>&1 || { tail -n 60 "$work/expat.log" >&2; exit 1; }
    cmake --install "$work/expat" >> "$work/expat.log" 2>&1 || { tail -n 20 "$work/expat.log" >&2; exit 1; }
fi

if [ ! -f "$prefix/lib/libgtest.a" ]; then
    [ -d /usr/src/googletest ] || { echo "GoogleTest sources missing: install googletest" >&2; exit 1; }
    build /usr/src/googletest "$work/googletest" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
fi
