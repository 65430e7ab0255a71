#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows installer with NSIS from vortane.nsi (configured by
# cmake/windows.cmake), with the files and their size as the entry under
# installed programs shows it.
#   installer.sh OUTPUT.exe SCRIPT.nsi vortane.exe VORTANE2.VGA VORTANE2.SHP
set -euo pipefail
# What it writes is the same whatever the builder's umask.
umask 022
output=$1
script=$2
shift 2
files=$(mktemp -d "${output%/*}/.installer.XXXXXX")
trap 'rm -rf "$files"' EXIT
bytes=0
for file in "$@"; do
  cp "$file" "$files/"
  bytes=$((bytes + $(stat -c %s "$file")))
done
# Also the uninstaller, about 105 KiB (its stub and icons).
size_kb=$(((bytes + 1023) / 1024 + 105))
makensis -V2 -NOCD "-DFILES=$files" "-DSIZE_KB=$size_kb" "-DOUTPUT=$files/out.exe" "$script"
mv "$files/out.exe" "$output"
