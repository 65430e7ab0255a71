#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the Debian package and plays it installed (as root, as CI runs):
# lintian without errors, the metainfo and the desktop entry valid, one
# maintainer in the control file and the changelog (not the committer), then
# dpkg -i, /usr/games/vortane started from another folder in a real X
# window (About panel, a roll, a score, the exit panel, exit code 0), and
# dpkg --purge, after which nothing of the package is left.
#   packaging/deb/test.sh [PACKAGE]    (default dist/vortane_<version>_amd64.deb)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
packages=("$root"/dist/vortane_*_amd64.deb)
deb=${1:-${packages[-1]}}
work=$(mktemp -d)
installed=""
cleanup() {
  [[ -n $installed ]] && dpkg --purge vortane >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ $(id -u) -eq 0 ]] || fail "run as root: it installs and removes the package"
"$root/scripts/ensure-deps.sh" deb
"$root/scripts/ensure-deps.sh" window
if dpkg-query -W -f='${Status}' vortane 2>/dev/null | grep -q "ok installed"; then
  fail "vortane is installed already; this test will not touch it"
fi

echo "== lintian"
# Kept: hardening-no-fortify-functions (I). It is built with
# _FORTIFY_SOURCE=2, but its memcpy, memset and fread calls write into
# buffers whose size the compiler cannot see, so none becomes a checked call.
code=0
lintian -I --fail-on error "$deb" >"$work/lintian.out" 2>&1 || code=$?
grep -v '^running with root privileges' "$work/lintian.out" | sed 's/^/   /' || true
[[ $code -eq 0 ]] || fail "lintian reports errors"

echo "== metainfo and desktop entry"
dpkg-deb -x "$deb" "$work/contents"
appstreamcli validate --no-net "$work"/contents/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
desktop-file-validate "$work/contents/usr/share/applications/vortane.desktop" || fail "desktop-file-validate"

echo "== licence, changelog and version"
# The copyright file names the one licence of all it holds; the changelog
# is CHANGELOG.md's section of the package's version; the metainfo names
# both.
version=$(dpkg-deb -f "$deb" Version)
# Speech Dispatcher is loaded as the game runs, never linked: suggested only.
[[ $(dpkg-deb -f "$deb" Suggests) == speech-dispatcher ]] || fail "Suggests: $(dpkg-deb -f "$deb" Suggests)"
! dpkg-deb -f "$deb" Depends | grep -Eq 'speechd|dbus' || fail "Depends: $(dpkg-deb -f "$deb" Depends)"
doc=$work/contents/usr/share/doc/vortane
[[ $(sed -n 's/^License: //p' "$doc/copyright" | sort -u) == GPL-3.0-or-later ]] ||
  fail "the copyright file names $(sed -n 's/^License: //p' "$doc/copyright" | sort -u | paste -sd ' ')"
[[ $(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version) == "$version" ]] ||
  fail "changelog.gz is not of version $version"
first_item=$(sed -n "/^## $version - /,\$p" "$root/CHANGELOG.md" | grep -m 1 '^- ' | sed 's/^- //')
[[ -n $first_item ]] && zcat "$doc/changelog.gz" | grep -qF "$first_item" ||
  fail "changelog.gz is not CHANGELOG.md's section"
metainfo=("$work"/contents/usr/share/metainfo/*.metainfo.xml)
grep -q "<project_license>GPL-3.0-or-later</project_license>" "${metainfo[0]}" || fail "the metainfo's licence"
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "the metainfo names no release $version"
! grep -rqi 'example\.org' "$work/contents" || fail "a placeholder address in the package"
# One maintainer in the control file and the changelog: the builder's or
# the project's default, never taken from the commit history.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Maintainer) == "$maintainer" ]] ||
  fail "the changelog's maintainer is not the control file's, $maintainer"
if [[ -z ${DEBFULLNAME:-}${DEBEMAIL:-} ]] && committer=$(git -C "$root" log -1 --format='%cn <%ce>' 2>/dev/null); then
  [[ $maintainer != "$committer" ]] || fail "the maintainer is the last committer, $committer"
fi
echo "   maintainer: $maintainer"

echo "== install"
# What the package brings that was not there before must go with it.
dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | sed 's|/$||' | grep . >"$work/paths"
while read -r path; do [[ -e $path ]] || echo "$path"; done <"$work/paths" >"$work/new_paths"
installed=yes
dpkg -i "$deb" >/dev/null || fail "dpkg -i"
[[ -x /usr/games/vortane && -f /usr/share/games/vortane/VORTANE2.VGA ]] || fail "not installed where expected"

echo "== play, started from another folder"
mkdir "$work/elsewhere"
"$root/tests/window/real_window_test.sh" /usr/share/games/vortane env -C "$work/elsewhere" /usr/games/vortane ||
  fail "the installed game in a real window"

echo "== remove"
dpkg --purge vortane >/dev/null || fail "dpkg --purge"
installed=""
left=$(while read -r path; do [[ -e $path ]] && echo "$path"; done <"$work/new_paths" || true)
[[ -z $left ]] || fail "left behind: $left"
! dpkg-query -W vortane >/dev/null 2>&1 || fail "dpkg still knows the package"
echo "1 passed, 0 failed"
