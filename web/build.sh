#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Vortane for the browser: the game code and the SDL2 platform,
# compiled to WebAssembly with Debian's emscripten, against an SDL2 that is
# compiled here from Debian's own libsdl2 source package. Works offline apart
# from the Debian archive, which it reaches only for what is missing.
#
#   web/build.sh     the game -> web/out/ (index.html, files named by their content, service worker,
#                    manifest, licence, notices, the source archive)
#
# Then web/serve.sh serves web/out on 127.0.0.1. Each step prints its time.
# A second build recompiles only the sources (and headers) that changed.
#
# Settings (environment): VORTANE_WEB_CACHE (default build-web/ at the root:
# SDL source, libSDL2.a, objects, a native build for the data files),
# VORTANE_WEB_OUT (default web/out), VORTANE_NATIVE_BUILD (a native build
# folder that already holds VORTANE2.VGA, VORTANE2.SHP and art/icon.png), and
# VORTANE_WEB_CXXFLAGS (more compiler flags for the program's sources).
set -euo pipefail
# What it writes is the same whatever the builder's umask.
umask 022

if (($#)) && [[ $1 != game ]]; then
  echo "usage: $0 [game]" >&2
  exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${VORTANE_WEB_CACHE:-$root/build-web}
out=${VORTANE_WEB_OUT:-$root/web/out}
jobs=${JOBS:-$(nproc)}
mkdir -p "$cache" "$out"

# Debian's emscripten runs its JavaScript tools (acorn, terser) with the
# system node; they are installed as Debian node modules.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten cache is frozen and read-only: no port may be fetched
# or built, so nothing here asks for one (no -sUSE_SDL=2).
export EM_FROZEN_CACHE=1

# ---- Step timing ----------------------------------------------------------
# shellcheck source=../scripts/steps.sh
source "$root/scripts/steps.sh"

# ---- 1. Debian packages ---------------------------------------------------
# Through the project's one installer, which waits for the package lock.
step "packages"
"$root/scripts/ensure-deps.sh" browser
emcc --version | sed -n '1s/^/   /p'

# ---- 2. The libsdl2 source package ----------------------------------------
step "libsdl2 source"
sdl_src=$cache/sdl2-src
"$root/scripts/sdl2-source.sh" "$cache"

# ---- 3. libSDL2.a for WebAssembly -----------------------------------------
# What emscripten's own SDL2 port compiles: the portable core, the
# emscripten video, audio, joystick, power, file system, locale and URL
# drivers, the software and GLES2 renderers, no threads. SDL's headers pick
# SDL_config_emscripten.h themselves. The source's folder is mapped away
# (SDL's assertions name their files), so that the library is the same
# wherever the clone is; a change of these flags builds it again.
sdl_dir=$cache/sdl2-wasm
sdl_lib=$sdl_dir/libSDL2.a
sdl_include=$sdl_dir/include
sdl_flags=(-O2 -w "-ffile-prefix-map=$sdl_src=sdl2")
step "libSDL2.a"
if [[ ! -f $sdl_lib || "$(cat "$sdl_dir/flags" 2>/dev/null)" != "${sdl_flags[*]}" ]]; then
  sdl_obj=$sdl_dir/obj
  rm -rf "$sdl_obj" "$sdl_lib"
  mkdir -p "$sdl_obj" "$sdl_include"
  sdl_dirs=(. atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render
    render/software render/opengles2 sensor stdlib thread timer video video/yuv2rgb
    audio/emscripten audio/dummy audio/disk filesystem/emscripten haptic/dummy joystick/emscripten
    joystick/virtual loadso/dlopen locale/emscripten misc/emscripten power/emscripten sensor/dummy
    thread/generic timer/unix video/emscripten video/dummy)
  # shellcheck disable=SC2016 # the inner shell expands them
  (cd "$sdl_src/src" && for dir in "${sdl_dirs[@]}"; do ls "$dir"/*.c; done) |
    sed 's|^\./||' |
    xargs -P "$jobs" -I{} sh -c 'src=$1 file=$2 obj=$3; shift 3
      emcc -c "$@" -I"$src/include" "$src/src/$file" -o "$obj/$(echo "$file" | tr / _).o"' \
      sh "$sdl_src" {} "$sdl_obj" "${sdl_flags[@]}"
  # In the order of their names, so that the archive is the same each time.
  (cd "$sdl_obj" && export LC_ALL=C && emar rcsD "$sdl_lib.tmp" ./*.o)
  mv "$sdl_lib.tmp" "$sdl_lib"
  # Both spellings of the include: <SDL.h> and <SDL2/SDL.h>.
  rm -rf "$sdl_include"
  mkdir -p "$sdl_include"
  cp -r "$sdl_src/include" "$sdl_include/SDL2"
  echo "${sdl_flags[*]}" >"$sdl_dir/flags"
fi
# What find_package(SDL2) finds in the game's CMake build.
cat >"$sdl_dir/SDL2Config.cmake.new" <<'CONFIG'
# SDL2 for WebAssembly, compiled by web/build.sh from Debian's libsdl2 source.
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${CMAKE_CURRENT_LIST_DIR}/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/include;${CMAKE_CURRENT_LIST_DIR}/include/SDL2")
endif()
CONFIG
if cmp -s "$sdl_dir/SDL2Config.cmake.new" "$sdl_dir/SDL2Config.cmake"; then
  rm "$sdl_dir/SDL2Config.cmake.new"
else
  mv "$sdl_dir/SDL2Config.cmake.new" "$sdl_dir/SDL2Config.cmake"
fi
echo "   $(du -h "$sdl_lib" | cut -f1) $sdl_lib"

# ---- 4. The two data files and the icon -------------------------------------
# Drawn by the art tool of tools/, natively (as for the Windows build),
# unless VORTANE_NATIVE_BUILD names a build folder that holds them already.
step "data files"
if [[ -n ${VORTANE_NATIVE_BUILD:-} ]]; then
  data_dir=$VORTANE_NATIVE_BUILD
else
  data_dir=$cache/native
  "$root/scripts/native-data.sh" "$data_dir"
fi
echo "   from $data_dir"

# ---- 5. Compiling and linking: the project's own CMake build ------------------
# The game's targets as the desktop build has them, configured with
# emcmake; cmake/web.cmake adds what the browser needs (the link to
# index.js and index.wasm, build paths mapped away). An edit recompiles
# only what it touches.
step "compile and link"
game_dir=$cache/game
# (A folder of the earlier hand-written build goes.)
[[ -f $game_dir/CMakeCache.txt ]] || rm -rf "$game_dir"
emcmake cmake -S "$root" -B "$game_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O2 \
    -DCMAKE_PROJECT_INCLUDE="$root/cmake/web.cmake" -DSDL2_DIR="$sdl_dir" \
    -DVORTANE_DATA_FOLDER="$data_dir" -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="${VORTANE_WEB_CXXFLAGS:-}" >"$cache/game-configure.log" ||
  { cat "$cache/game-configure.log" >&2; exit 1; }
cmake --build "$game_dir" --target vortane -j "$jobs" | sed 's/^/   /'

# ---- 6. The page's files ----------------------------------------------------
# Every file but index.html, the service worker and the manifest is named
# by its content (name.<hash>.ext), so a browser may keep it for good and an
# update never mixes old and new files. web/site.mjs writes the page, the
# icons, the manifest, the service worker and the compressed copies.
step "page"
# The data files' names are the build's (data_files.json, from
# platform/data_files.h).
mapfile -t data_files < <(node -e 'for (const name of JSON.parse(require("fs").readFileSync(process.argv[1]))) console.log(name)' "$data_dir/data_files.json")
# The release's version, from the project's project() line, for the page
# to show (and the notices below).
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$game_dir/CMakeCache.txt")
node "$root/web/site.mjs" "$out" "$root/web" \
  "$game_dir/index.js" "$game_dir/index.wasm" \
  "$data_dir/${data_files[0]}" "$data_dir/${data_files[1]}" "$data_dir/art/icon.png" "$version"

# ---- 7. The licence and the notices ------------------------------------------
# Beside the page: the game's licence, and the notices of what index.wasm
# holds (SDL2, compiled above from Debian's source package, and emscripten's
# runtime: libc++, libc++abi, musl, compiler-rt), from the copyright files
# of the Debian packages they come from, as installed here.
step "licence and notices"
sdl_package=$(sed -n '1s/^\([^ ]*\) (\([^)]*\)).*/\1 \2/p' "$sdl_src/debian/changelog")
cp "$root/COPYING" "$out/COPYING.txt"
"$root/packaging/notices.sh" "$out/NOTICES.txt" "Vortane $version for the browser: the notices of what index.wasm holds" \
  "SDL2 (Debian's source package $sdl_package)=$sdl_src/debian/copyright" \
  "Emscripten's runtime: libc++, libc++abi, musl and compiler-rt=$(command -v emcc)"
# And the source of the release, beside what is built from it:
# vortane-<version>.tar.gz (packaging/dist.sh).
step "source archive"
"$root/packaging/dist.sh" "$out"
# For any web server to read: a copy keeps its source's mode, which a
# checkout made under another umask may have narrowed.
find "$out" -type d -exec chmod 0755 {} +
find "$out" -type f -exec chmod 0644 {} +
step_end
find "$out" -maxdepth 1 -type f -printf '%f %s\n' | LC_ALL=C sort | sed 's/^/   /'
