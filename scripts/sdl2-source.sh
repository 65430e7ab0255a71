#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Unpacks Debian's libsdl2 source package into CACHE/sdl2-src, once, for the
# builds that compile SDL2 themselves (the browser's and the Windows one).
#   scripts/sdl2-source.sh CACHE
# The machine's apt sources list binaries only. A private apt state in the
# cache carries the same archives as deb-src entries, so the machine's own
# sources and lists stay as they are. Prints the source package's name.
set -euo pipefail

cache=$1
sdl_src=$cache/sdl2-src
if [[ ! -f $sdl_src/include/SDL.h ]]; then
  apt_dir=$cache/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$cache/src"
  for list in /etc/apt/sources.list.d/*.sources; do
    [[ -f $list ]] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    sed -nE 's/^deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list.d/sources.list"
    [[ -s $apt_dir/sources.list.d/sources.list ]] || rm "$apt_dir/sources.list.d/sources.list"
  fi
  apt_private=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
  apt-get "${apt_private[@]}" update -qq
  (cd "$cache/src" && apt-get "${apt_private[@]}" source --download-only -qq libsdl2)
  rm -rf "$sdl_src.tmp"
  # apt has checked the files against the signed Sources index; dpkg-source
  # has no keyring for the .dsc's own signature and only warns, into a log.
  dscs=("$cache"/src/libsdl2_*.dsc)
  dpkg-source -x "${dscs[-1]}" "$sdl_src.tmp" >"$cache/src/dpkg-source.log" 2>&1
  mv "$sdl_src.tmp" "$sdl_src"
fi
dscs=("$cache"/src/libsdl2_*.dsc)
echo "   $(basename "${dscs[-1]}")"
