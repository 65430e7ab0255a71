#!/usr/bin/env bash
# Builds Vortane for 64-bit Windows on Debian: a statically linked
# vortane.exe (libstdc++, libgcc, winpthread and SDL2 inside), cross-compiled
# with Debian's mingw-w64 against an SDL2 built here from Debian's own
# libsdl2 source package, and the zip that carries it.
#
#   packaging/windows/build.sh          -> dist/vortane-<version>-windows-x86_64.zip
#   packaging/windows/build.sh tests    also the cross-built test programs, for Wine
#
# Settings (environment): VORTANE_WINDOWS_BUILD (default build-windows/ at the
# root), VORTANE_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/vortane: the SDL2
# source and its mingw build, kept for later builds), JOBS.
# Each step prints its time.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VORTANE_WINDOWS_BUILD:-$root/build-windows}
cache=${VORTANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortane}/windows
jobs=${JOBS:-$(nproc)}
tests=OFF
[[ ${1:-} == tests ]] && tests=ON
mkdir -p "$build" "$cache"

source "$root/scripts/steps.sh"

"$root/scripts/ensure-deps.sh" windows

# ---- The libsdl2 source package -------------------------------------------
step "libsdl2 source"
sdl_src=$cache/sdl2-src
"$root/scripts/sdl2-source.sh" "$cache"

# ---- SDL2 for x86_64-w64-mingw32 ------------------------------------------
# SDL's own CMake build, static only, installed into the cache.
step "SDL2 for Windows"
sdl_prefix=$cache/sdl2-mingw
if [[ ! -f $sdl_prefix/lib/libSDL2.a ]]; then
  rm -rf "$cache/sdl2-build" "$sdl_prefix"
  cmake -S "$sdl_src" -B "$cache/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/packaging/windows/mingw-toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$sdl_prefix.tmp" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    >"$cache/sdl2-configure.log"
  cmake --build "$cache/sdl2-build" -j "$jobs" >"$cache/sdl2-build.log"
  cmake --install "$cache/sdl2-build" >/dev/null
  mv "$sdl_prefix.tmp" "$sdl_prefix"
  rm -rf "$cache/sdl2-build"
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
  -DSDL2_DIR="$sdl_prefix/lib/cmake/SDL2" -DVORTANE_DATA_FOLDER="$native" \
  -DVORTANE_TESTS=$tests -DVORTANE_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >/dev/null
cmake --build "$cross" -j "$jobs"

# ---- The zip ----------------------------------------------------------------
step "zip"
cmake --build "$cross" --target windows_zip >/dev/null
ls -l "$root"/dist/vortane-*-windows-x86_64.zip | sed 's/^/   /'
