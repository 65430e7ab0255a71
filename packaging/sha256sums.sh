#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes FOLDER/SHA256SUMS, the SHA-256 sum of every other file in the
# folder, in the order of their names (sha256sum -c FOLDER/SHA256SUMS,
# run in the folder, checks them). Every target that writes into dist/
# calls it last.
#   packaging/sha256sums.sh FOLDER
set -euo pipefail
folder=$1
cd "$folder"
partial=$(mktemp .SHA256SUMS.XXXXXX)
trap 'rm -f "$partial"' EXIT
find . -maxdepth 1 -type f ! -name SHA256SUMS ! -name '.*' -printf '%f\0' | LC_ALL=C sort -z |
  xargs -0 -r sha256sum >"$partial"
chmod 644 "$partial"
mv "$partial" SHA256SUMS
