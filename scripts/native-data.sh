#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Draws the game's two data files and its icon with a native build of just
# the art tool, for the builds that cannot run it themselves (the browser's
# and the Windows one): an incremental build of the target vortane_data.
#   scripts/native-data.sh BUILD_DIR     -> the two data files, art/icon.png and the
#                                           installer's art/installer.bmp in BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1
[[ -f $build/build.ninja ]] ||
  cmake -S "$root" -B "$build" -G Ninja -DVORTANE_SDL=OFF -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF >/dev/null
cmake --build "$build" --target vortane_data >/dev/null
# The data files' names are the build's (data_files.json).
mapfile -t data_files < <(grep -o '"[^"]*"' "$build/data_files.json" | tr -d '"')
for file in "${data_files[@]}" art/icon.png art/installer.bmp; do
  if [[ ! -f $build/$file ]]; then
    echo "$file is not in $build" >&2
    exit 1
  fi
done
