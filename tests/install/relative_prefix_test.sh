#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# make install and make uninstall with a relative PREFIX that climbs out of
# a folder: PREFIX=a/../b, given as make gives it (VORTANE_PREFIX), is the
# current folder's b. The folder a need not be there and is not made, and
# the uninstall takes b away again.
#   relative_prefix_test.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
installer=$(cd "$(dirname "$0")/../.." && pwd)/scripts/install.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
mkdir "$work/here"
cd "$work/here"
VORTANE_PREFIX=a/../b "$installer" install "$build" >"$work/out" 2>&1 || fail "PREFIX=a/../b: $(cat "$work/out")"
[[ -x b/bin/vortane && -f b/share/vortane/installed-files ]] ||
  fail "PREFIX=a/../b installed elsewhere: $(find . -maxdepth 3)"
[[ $(find . -mindepth 1 -maxdepth 1) == ./b ]] || fail "PREFIX=a/../b made other folders: $(find . -maxdepth 1)"
grep -q "^-- Installed: $work/here/b/share/vortane/installed-files " "$work/out" ||
  fail "the install did not name its record in $work/here/b: $(tail -1 "$work/out")"
VORTANE_PREFIX=a/../b "$installer" uninstall >"$work/out" 2>&1 || fail "uninstall PREFIX=a/../b: $(cat "$work/out")"
[[ -z $(ls -A) ]] || fail "the uninstall left: $(find .)"
echo "1 passed, 0 failed"
