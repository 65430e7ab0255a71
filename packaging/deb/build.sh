#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package dist/vortane_<version>_amd64.deb with CPack from
# the project's install rules: the game in /usr/games, its data files in
# /usr/share/games/vortane, the desktop entry, icons, AppStream metainfo,
# the manual page, copyright and changelog; dependencies by dpkg-shlibdeps.
# Compiled with Debian's build flags (dpkg-buildflags: hardening, -O2).
# Reproducible: two builds of one commit give the same bytes, whatever their
# folders (SOURCE_DATE_EPOCH, by default the last commit's time, dates it).
# Its maintainer is DEBFULLNAME and DEBEMAIL when they are set, else the
# project's default (cmake/packaging.cmake), never the commit history.
#   packaging/deb/build.sh        (VORTANE_DEB_BUILD: the build folder, default build-deb/)
set -euo pipefail
# What it writes is the same whatever the builder's umask.
umask 022

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VORTANE_DEB_BUILD:-$root/build-deb}
jobs=${JOBS:-$(nproc)}
"$root/scripts/ensure-deps.sh" deb
source "$root/scripts/source-date-epoch.sh"

# All of Debian's hardening, bindnow included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
if [[ ! -f $build/build.ninja ]]; then
  CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DVORTANE_INSTALL_DATADIR=share/games/vortane \
    -DVORTANE_DEB=ON -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF >/dev/null
else
  # Configured again each time, for this build's DEBFULLNAME and DEBEMAIL.
  cmake "$build" >/dev/null
fi
cmake --build "$build" -j "$jobs"
rm -rf "$build/cpack"
(cd "$build" && cpack -G DEB >cpack.log) || {
  cat "$build/cpack.log" >&2
  exit 1
}
# CPack dates the archive's members and files with the time of packing:
# dpkg-deb packs the same tree again, its files in order, none dated after
# SOURCE_DATE_EPOCH, all owned by root. Its modes are Debian's, whatever
# the build folder's were: folders 0755, files 0755 when executable and
# 0644 otherwise.
rm -rf "$build/deb-tree"
dpkg-deb -R "$build"/cpack/vortane_*_amd64.deb "$build/deb-tree"
find "$build/deb-tree" -type d -exec chmod 0755 {} +
find "$build/deb-tree" -type f -perm /111 -exec chmod 0755 {} +
find "$build/deb-tree" -type f ! -perm /111 -exec chmod 0644 {} +
mkdir -p "$root/dist"
dpkg-deb --root-owner-group -Zxz --build "$build/deb-tree" "$root/dist/" >/dev/null
rm -rf "$build/deb-tree"
"$root/packaging/sha256sums.sh" "$root/dist"
ls -l "$root"/dist/vortane_*_amd64.deb
