#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the notices of the works of others that a build carries inside it
# (the Windows zip and installer, the page), each the copyright file of the
# Debian package it was built from, read here at build time:
#   notices.sh [--crlf] OUTPUT TITLE NAME=PATH...
# PATH is a copyright file (SDL's source package, unpacked by
# scripts/sdl2-source.sh), or a file of an installed package (a library
# that is linked in), whose /usr/share/doc/PACKAGE/copyright is then read.
set -euo pipefail
crlf=0
if [[ ${1:-} == --crlf ]]; then
  crlf=1
  shift
fi
output=$1
title=$2
shift 2

copyright_of() { # path -> its package's copyright file
  local path package
  path=$(readlink -f "$1")
  if [[ ${path##*/} == copyright ]]; then
    echo "$path"
    return
  fi
  package=$(dpkg-query -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
  [[ -n $package ]] || {
    echo "notices.sh: no Debian package holds $path" >&2
    return 1
  }
  readlink -f "/usr/share/doc/$package/copyright"
}

names=() files=()
for pair in "$@"; do
  names+=("${pair%%=*}")
  files+=("$(copyright_of "${pair#*=}")")
done
{
  echo "$title"
  echo
  echo "Besides its own code, which is under the GNU General Public License,"
  echo "version 3 or later (COPYING.txt), it carries these works of others, each"
  echo "under its own licence, given below as the Debian package it was built"
  echo "from states it:"
  echo
  for name in "${names[@]}"; do echo "  - $name"; done
  for i in "${!names[@]}"; do
    echo
    echo "==== ${names[i]} ===="
    echo
    cat "${files[i]}"
  done
} >"$output.tmp"
if ((crlf)); then sed -i 's/\r*$/\r/' "$output.tmp"; fi
mv "$output.tmp" "$output"
