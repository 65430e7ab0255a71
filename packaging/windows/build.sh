#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Vortane for 64-bit Windows on Debian: a statically linked
# vortane.exe (libstdc++, libgcc, winpthread and SDL2 inside), cross-compiled
# with Debian's mingw-w64 against an SDL2 built here from Debian's own
# libsdl2 source package, and the zip and the installer that carry it.
#
#   packaging/windows/build.sh          -> dist/vortane-<version>-windows-x86_64.zip
#                                          and dist/vortane-<version>-windows-x86_64-setup.exe,
#                                          with the source archive beside them
#                                          (dist/vortane-<version>.tar.gz, packaging/dist.sh)
#   packaging/windows/build.sh tests    also the cross-built test programs, for Wine
#
# Settings (environment): VORTANE_WINDOWS_BUILD (default build-windows/ at the
# root), VORTANE_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/vortane: the SDL2
# source and its mingw build, kept for later builds), JOBS, SOURCE_DATE_EPOCH
# (default: the last commit's time). Two builds of one commit give the same
# bytes, whatever their folders and the cache's.
# Each step prints its time; a step that fails shows what it said. It builds
# in any locale: makensis, which fails in a Turkish one, runs in C.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VORTANE_WINDOWS_BUILD:-$root/build-windows}
cache=${VORTANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortane}/windows
jobs=${JOBS:-$(nproc)}
tests=OFF
[[ ${1:-} == tests ]] && tests=ON
mkdir -p "$build" "$cache"

# shellcheck source=../../scripts/steps.sh
source "$root/scripts/steps.sh"
source "$root/scripts/source-date-epoch.sh"

"$root/scripts/ensure-deps.sh" windows

# ---- The libsdl2 source package -------------------------------------------
step "libsdl2 source"
sdl_src=$cache/sdl2-src
"$root/scripts/sdl2-source.sh" "$cache"

# ---- SDL2 for x86_64-w64-mingw32 ------------------------------------------
# SDL's own CMake build, static only, installed into the cache, with its
# source and build folders mapped away (SDL's __FILE__ strings). Built in a
# folder of its own and moved in place at the end, so builds that share the
# cache never see half of it.
step "SDL2 for Windows"
sdl_prefix=$cache/sdl2-mingw-mapped
if [[ ! -f $sdl_prefix/lib/libSDL2.a ]]; then
  sdl_build=$(mktemp -d "$cache/sdl2-build.XXXXXX")
  sdl_map="-ffile-prefix-map=$sdl_src=sdl2 -ffile-prefix-map=$sdl_build=sdl2-build"
  quietly "$sdl_build/configure.log" cmake -S "$sdl_src" -B "$sdl_build/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-toolchain.cmake" -DCMAKE_C_FLAGS="$sdl_map" \
    -DCMAKE_INSTALL_PREFIX="$sdl_build/prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  quietly "$sdl_build/build.log" cmake --build "$sdl_build/build" -j "$jobs"
  quietly "$sdl_build/install.log" cmake --install "$sdl_build/build"
  # Its CMake files name the prefix it was installed to: the final one.
  grep -rlF "$sdl_build/prefix" "$sdl_build/prefix" | xargs -r sed -i "s|$sdl_build/prefix|$sdl_prefix|g"
  mv -T "$sdl_build/prefix" "$sdl_prefix" 2>/dev/null || [[ -f $sdl_prefix/lib/libSDL2.a ]]
  rm -rf "$sdl_build"
fi
echo "   $(du -h "$sdl_prefix/lib/libSDL2.a" | cut -f1) $sdl_prefix/lib/libSDL2.a"

# ---- The two data files, drawn natively -----------------------------------
# Debian has no libpng for mingw; the art tool runs on this machine.
step "data files"
native=$build/native
"$root/scripts/native-data.sh" "$native"

# ---- A fresh Wine prefix for the tests ---------------------------------------
# The tests' programs run under Wine already in the build, where CTest lists
# their cases. wineboot returns before the prefix is set up; the server ends
# when it is.
cross=$build/cross
wine_prefix=$cross/wineprefix
emulator=""
if [[ $tests == ON ]]; then
  step "Wine prefix"
  rm -rf "$wine_prefix"
  mkdir -p "$cross" # Wine makes the prefix only in a folder that exists
  WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 wineboot -i \
    >/dev/null 2>&1
  WINEPREFIX=$wine_prefix /usr/lib/wine/wineserver64 -w
  emulator="$root/packaging/windows/wine-run.sh;$wine_prefix"
  # One server for all the build's runs, instead of one that ends when idle
  # while the next program connects to it.
  # Its services start now, detached from the build's output, which they
  # would otherwise hold open.
  WINEPREFIX=$wine_prefix /usr/lib/wine/wineserver64 -p </dev/null >/dev/null 2>&1
  WINEPREFIX=$wine_prefix WINEDEBUG=-all /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
  trap 'step_end; WINEPREFIX=$wine_prefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true' EXIT
fi

# ---- The game for Windows ---------------------------------------------------
step "vortane.exe"
cmake -S "$root" -B "$cross" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-toolchain.cmake" \
  -DSDL2_DIR="$sdl_prefix/lib/cmake/SDL2" -DVORTANE_SDL2_SOURCE="$sdl_src" -DVORTANE_DATA_FOLDER="$native" \
  -DCMAKE_C_FLAGS="-ffile-prefix-map=$cache=cache" -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$cache=cache" \
  -DVORTANE_TESTS=$tests -DVORTANE_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >/dev/null
cmake --build "$cross" -j "$jobs"

# ---- The zip and the installer, and the source beside them -----------------
# Both say where the source is: in the archive published beside them.
step "zip and installer"
quietly "$build/logs/zip-and-installer.log" cmake --build "$cross" --target windows_zip windows_installer
step "source archive"
"$root/packaging/dist.sh" "$root/dist"
"$root/packaging/sha256sums.sh" "$root/dist"
# shellcheck disable=SC2012 # a listing for the reader
ls -l "$root"/dist/vortane-*-windows-x86_64{.zip,-setup.exe} | sed 's/^/   /'
