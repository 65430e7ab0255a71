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
# makensis in the C locale: in a Turkish or Azeri one it fails on MUI2.nsh's
# own lines. What it says is shown when it fails.
if ! LC_ALL=C makensis -V2 -NOCD "-DFILES=$files" "-DSIZE_KB=$size_kb" "-DOUTPUT=$files/out.exe" "$script" \
  >"$files/makensis.log" 2>&1; then
  echo "installer.sh: makensis failed on $script:" >&2
  cat "$files/makensis.log" >&2
  exit 1
fi
mv "$files/out.exe" "$output"
