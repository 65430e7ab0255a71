#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The release's source archive, FOLDER/vortane-<version>.tar.gz, <version>
# the project() line's of CMakeLists.txt: the commit checked out here as
# git archive packs it, every file under vortane-<version>/, in the tree's
# order, dated with the commit's time and owned by root, the commit's id in
# its header, compressed with no name or time of its own (gzip -n). Any
# clone of the commit gives the same bytes.
#   packaging/dist.sh [FOLDER]      (default dist/ at the root)
# Outside a clone (in an unpacked source archive) it packs the folder's
# own files, but what builds write there (build*/, dist/, web/out/,
# node_modules/), sorted by name and dated SOURCE_DATE_EPOCH.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$root/dist}
source "$root/scripts/source-date-epoch.sh" # and clone.sh
mkdir -p "$out"

clone=""
clone_top "$root" && clone=yes
if [[ -n $clone ]]; then
  lists=$(git -C "$root" show HEAD:CMakeLists.txt)
else
  lists=$(<"$root/CMakeLists.txt")
fi
version=$(sed -n 's/^project(vortane VERSION \([0-9][0-9.]*\) .*/\1/p' <<<"$lists")
[[ -n $version ]] || {
  echo "dist.sh: no version in the project() line of CMakeLists.txt" >&2
  exit 1
}
name=vortane-$version
archive=$out/$name.tar.gz
partial=$(mktemp "$out/.$name.XXXXXX")
trap 'rm -f "$partial"' EXIT

if [[ -n $clone ]]; then
  if [[ -n $(git -C "$root" status --porcelain --untracked-files=no) ]]; then
    echo "dist.sh: the archive holds commit $(git -C "$root" rev-parse --short HEAD), not the changes made since" >&2
  fi
  # Whatever the user's git settings: no line ends changed, files 644 and
  # folders 755.
  git -C "$root" -c core.autocrlf=false -c core.eol=lf -c tar.umask=022 archive --format=tar --prefix="$name/" HEAD |
    gzip -9 -n >"$partial"
else
  (cd "$root" && find . \( -path './build*' -o -path ./dist -o -path ./web/out -o -name node_modules \) -prune \
    -o -type f -print0 | LC_ALL=C sort -z |
    tar --create --null --files-from=- --no-recursion --format=pax --pax-option=delete=atime,delete=ctime \
      --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode=go-w,a+rX \
      --transform="s|^\./|$name/|") | gzip -9 -n >"$partial"
fi
chmod 644 "$partial"
mv "$partial" "$archive"
echo "   $(du -h "$archive" | cut -f1) $archive"
