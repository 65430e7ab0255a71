#!/usr/bin/env bash
# Builds Vortane for the browser: the game code and the SDL2 platform,
# compiled to WebAssembly with Debian's emscripten, against an SDL2 that is
# compiled here from Debian's own libsdl2 source package. Works offline apart
# from the Debian archive, which it reaches only for what is missing.
#
#   web/build.sh     the game -> web/out/ (index.html, files named by their content, service worker, manifest)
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
# SDL_config_emscripten.h themselves.
sdl_lib=$cache/sdl2-wasm/libSDL2.a
sdl_include=$cache/sdl2-wasm/include
step "libSDL2.a"
if [[ ! -f $sdl_lib ]]; then
  sdl_obj=$cache/sdl2-wasm/obj
  rm -rf "$sdl_obj"
  mkdir -p "$sdl_obj" "$sdl_include"
  sdl_dirs=(. atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render
    render/software render/opengles2 sensor stdlib thread timer video video/yuv2rgb
    audio/emscripten audio/dummy audio/disk filesystem/emscripten haptic/dummy joystick/emscripten
    joystick/virtual loadso/dlopen locale/emscripten misc/emscripten power/emscripten sensor/dummy
    thread/generic timer/unix video/emscripten video/dummy)
  (cd "$sdl_src/src" && for dir in "${sdl_dirs[@]}"; do ls "$dir"/*.c; done) |
    sed 's|^\./||' |
    xargs -P "$jobs" -I{} sh -c 'emcc -c -O2 -w -I"$1/include" "$1/src/$2" -o "$3/$(echo "$2" | tr / _).o"' \
      sh "$sdl_src" {} "$sdl_obj"
  emar rcs "$sdl_lib.tmp" "$sdl_obj"/*.o
  mv "$sdl_lib.tmp" "$sdl_lib"
  # Both spellings of the include: <SDL.h> and <SDL2/SDL.h>.
  rm -rf "$sdl_include"
  mkdir -p "$sdl_include"
  cp -r "$sdl_src/include" "$sdl_include/SDL2"
fi
echo "   $(du -h "$sdl_lib" | cut -f1) $sdl_lib"


# ---- 4. The two data files and the icon -------------------------------------
# Drawn by the art tool of tools/, natively: an incremental build of just
# that target in the cache, unless VORTANE_NATIVE_BUILD names a build
# folder that holds them already.
step "data files"
if [[ -n ${VORTANE_NATIVE_BUILD:-} ]]; then
  data_dir=$VORTANE_NATIVE_BUILD
else
  data_dir=$cache/native
  [[ -f $data_dir/build.ninja ]] ||
    cmake -S "$root" -B "$data_dir" -G Ninja -DVORTANE_SDL=OFF -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF >/dev/null
  cmake --build "$data_dir" --target vortane_data >/dev/null
fi
for file in VORTANE2.VGA VORTANE2.SHP art/icon.png; do
  if [[ ! -f $data_dir/$file ]]; then
    echo "$file is not in $data_dir" >&2
    exit 1
  fi
done
echo "   from $data_dir"

# ---- 5. Compiling and linking, with ninja ----------------------------------
# The sources are those of the modules' folders, found here and nowhere
# else: the platform's common pieces and its SDL implementation (not the
# test helpers, *_testing.cpp), graphics, mouse and the game. ninja
# recompiles a source when it or a header it includes changed.
module_dirs=(platform platform/sdl graphics mouse game)
sources=()
for dir in "${module_dirs[@]}"; do
  for source in "$root/$dir"/*.cpp; do
    [[ $source == *_testing.cpp ]] || sources+=("${source#"$root"/}")
  done
done
step "compile and link (${#sources[@]} sources)"
game_dir=$cache/game
mkdir -p "$game_dir"
library_funcs=$game_dir/library_funcs.json
# SDL's emscripten drivers call autoResumeAudioContext and dynCall from
# their inline JavaScript; the SDL2 port would ask for them, so this link
# does. The list is passed from a file so that no tool sees a bare $.
echo '["$autoResumeAudioContext", "$dynCall"]' >"$library_funcs.new"
cmp -s "$library_funcs.new" "$library_funcs" && rm "$library_funcs.new" || mv "$library_funcs.new" "$library_funcs"
# ASYNCIFY lets the game's blocking waits (delay_ms, the click and retrace
# polls) give the browser its event loop back through emscripten_sleep.
# The page (web/shell.html) fetches the wasm and the data files itself,
# all at once, and hands them to the program.
link_flags=(-O2 -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  -sEXIT_RUNTIME=1 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$library_funcs")
cxxflags=(-std=c++20 -O2 -Wall -Wextra -I"$root" -I"$sdl_include" -I"$sdl_include/SDL2" ${VORTANE_WEB_CXXFLAGS:-})
{
  echo "cxxflags = ${cxxflags[*]}"
  echo "linkflags = ${link_flags[*]}"
  echo 'rule cxx'
  echo '  command = em++ -MD -MF $out.d $cxxflags -c $in -o $out'
  echo '  depfile = $out.d'
  echo '  deps = gcc'
  echo '  description = em++ $in'
  echo 'rule link'
  echo '  command = em++ $in -o $out $linkflags'
  echo '  description = link $out'
  objects=()
  for source in "${sources[@]}"; do
    object=obj/$(echo "$source" | tr / _).o
    objects+=("$object")
    echo "build $object: cxx $root/$source"
  done
  echo "build link/index.js | link/index.wasm: link ${objects[*]} $sdl_lib | $library_funcs"
} >"$game_dir/build.ninja.new"
cmp -s "$game_dir/build.ninja.new" "$game_dir/build.ninja" && rm "$game_dir/build.ninja.new" ||
  mv "$game_dir/build.ninja.new" "$game_dir/build.ninja"
ninja -C "$game_dir" -j "$jobs" | sed 's/^/   /'

# ---- 6. The page's files ----------------------------------------------------
# Every file but index.html, the service worker and the manifest is named
# by its content (name.<hash>.ext), so a browser may keep it for good and an
# update never mixes old and new files. web/site.mjs writes the page, the
# icons, the manifest, the service worker and the compressed copies.
step "page"
node "$root/web/site.mjs" "$out" "$root/web" \
  "$game_dir/link/index.js" "$game_dir/link/index.wasm" \
  "$data_dir/VORTANE2.VGA" "$data_dir/VORTANE2.SHP" "$data_dir/art/icon.png"
step_end
ls -l "$out" | sed 's/^/   /'
