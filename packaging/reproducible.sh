#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the distributables are reproducible: the commit checked out
# here is cloned into two folders of different names and built with
# `make deb windows web dist` in each, with a home folder of its own (so
# also SDL's caches lie elsewhere), the second build starting a minute after
# the first, the first under umask 022 and the second under umask 077;
# every file in dist/ and web/out/ must then be the same, byte for byte,
# and every file and folder there of the same mode. What differs is named,
# down to the files inside a package, with the texts in it that differ;
# files named by their content are paired by the name without the hash.
# Then the source archive of the first, unpacked where no clone is, builds
# `make deb` again: the same package as the clone's, whoever committed
# last; and the page's copy of the archive is the one in dist/.
#   packaging/reproducible.sh        (JOBS: compile jobs of each build, default 4)
#   packaging/reproducible.sh compare CLONE_A CLONE_B
#                                    compares two clones built already
# Bounded: each build may take VORTANE_REPRODUCIBLE_TIMEOUT seconds (1500).
# VORTANE_REPRODUCIBLE_KEEP=1 keeps both builds' folders.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${JOBS:-4}
limit=${VORTANE_REPRODUCIBLE_TIMEOUT:-1500}
commit=$(git -C "$root" rev-parse HEAD)
work=$(mktemp -d)
if [[ -n ${VORTANE_REPRODUCIBLE_KEEP:-} ]]; then
  trap 'echo "   kept $work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The files of both, and where they differ. A name without its content
# hash (index.0123456789.wasm: index.wasm) pairs the two builds' files.
unhashed() { sed -E 's/\.[0-9a-f]{10}\././'; }
modes() { (cd "$1" && find . -printf '%p %m\n' | unhashed | sort); }
listing() { (cd "$1" && find . -type f | sort | while read -r f; do echo "$(unhashed <<<"$f") $f"; done); }
texts_differ() { # a b: the first few printable strings that differ
  { diff <(strings -a -n 8 "$1") <(strings -a -n 8 "$2") || true; } | grep '^[<>]' | head -6 | cut -c1-160 |
    sed 's/^/       /' || true
}
compare() { # clone_a clone_b
  differ=0
  for folder in dist web/out; do
    a=$1/$folder
    b=$2/$folder
    listing "$a" >"$work/a.list"
    listing "$b" >"$work/b.list"
    diff <(cut -d' ' -f1 "$work/a.list") <(cut -d' ' -f1 "$work/b.list") >"$work/names" || {
      echo "   $folder/ holds other files:"
      sed 's/^/     /' "$work/names"
      differ=1
    }
    diff <(modes "$a") <(modes "$b") >"$work/modes" || {
      echo "   $folder/: the modes differ (path and mode, < the first build, > the second):"
      grep '^[<>]' "$work/modes" | sed 's/^/     /'
      differ=1
    }
    while read -r key file; do
      other=$(awk -v key="$key" '$1 == key { print $2 }' "$work/b.list")
      [[ -n $other ]] || continue
      name=$folder/${file#./}
      [[ $other == "$file" ]] || {
        name="$name and ${other#./}"
        differ=1
      }
      if cmp -s "$a/$file" "$b/$other"; then
        echo "   same: $name"
        continue
      fi
      differ=1
      echo "   DIFFERS: $name ($(cmp -l "$a/$file" "$b/$other" 2>/dev/null | wc -l) bytes)"
      inside_differs "$a/$file" "$b/$other"
    done <"$work/a.list"
  done
  ((differ == 0))
}
# Inside two packages, which of their files differ; of other files, the
# texts.
inside_differs() { # a b
  local unpacked=$work/unpacked
  rm -rf "$unpacked" && mkdir -p "$unpacked/a" "$unpacked/b"
  case $1 in
  *.deb) dpkg-deb -R "$1" "$unpacked/a" && dpkg-deb -R "$2" "$unpacked/b" ;; # the control file too
  *.zip) unzip -q "$1" -d "$unpacked/a" && unzip -q "$2" -d "$unpacked/b" ;;
  *.tar.gz) tar -xzf "$1" -C "$unpacked/a" && tar -xzf "$2" -C "$unpacked/b" ;;
  *.gz | *.br) return ;; # as the file they compress
  *)
    texts_differ "$1" "$2"
    return
    ;;
  esac
  (cd "$unpacked/a" && find . -type f | sort) | while read -r inner; do
    cmp -s "$unpacked/a/$inner" "$unpacked/b/$inner" && continue
    echo "     its ${inner#./} differs"
    texts_differ "$unpacked/a/$inner" "$unpacked/b/$inner"
  done
}

if [[ ${1:-} == compare ]]; then
  compare "$2" "$3" || fail "the two builds differ"
  echo "1 passed, 0 failed"
  exit 0
fi

"$root/scripts/ensure-deps.sh" deb windows browser

build() { # name umask
  local clone=$work/$1/vortane-$1
  umask "$2"
  mkdir -p "$work/$1/home"
  git clone -q --no-checkout "$root" "$clone"
  git -C "$clone" -c advice.detachedHead=false checkout -q "$commit"
  # Nothing of this machine's environment but the path and the locale.
  env -i PATH="$PATH" LANG="${LANG:-C.UTF-8}" HOME="$work/$1/home" TMPDIR="$work/$1/home" \
    timeout "$limit" make -C "$clone" deb windows web dist JOBS="$jobs" >"$work/$1.log" 2>&1
}
echo "== two builds of $commit, in $work/one (umask 022) and $work/two (umask 077)"
build one 022 &
one=$!
sleep 60
build two 077 &
two=$!
code=0
wait "$one" || code=1
wait "$two" || code=2
if ((code)); then
  tail -30 "$work/$([[ $code == 1 ]] && echo one || echo two).log" >&2
  fail "a build failed"
fi

compare "$work/one/vortane-one" "$work/two/vortane-two" || fail "the two builds differ"

one_dist=$work/one/vortane-one/dist
archives=("$one_dist"/vortane-*.tar.gz)
pages_archive=$work/one/vortane-one/web/out/${archives[0]##*/}
cmp -s "${archives[0]}" "$pages_archive" || fail "web/out/ holds another source archive than dist/"
echo "   same: the source archive in dist/ and web/out/"
echo "== the source archive, unpacked where no clone is, builds the same .deb"
mkdir -p "$work/archive/home"
tar -xzf "${archives[0]}" -C "$work/archive"
unpacked=("$work"/archive/vortane-*/)
env -i PATH="$PATH" LANG="${LANG:-C.UTF-8}" HOME="$work/archive/home" TMPDIR="$work/archive/home" \
  timeout "$limit" make -C "${unpacked[0]}" deb JOBS="$jobs" >"$work/archive.log" 2>&1 || {
  tail -30 "$work/archive.log" >&2
  fail "the build from the source archive failed"
}
debs=("$one_dist"/vortane_*_amd64.deb)
archive_deb=${unpacked[0]}dist/${debs[0]##*/}
if ! cmp -s "${debs[0]}" "$archive_deb"; then
  echo "   DIFFERS: ${debs[0]##*/} from the clone and from the source archive"
  inside_differs "${debs[0]}" "$archive_deb"
  fail "the source archive builds another package"
fi
echo "   same: ${debs[0]##*/}, maintainer $(dpkg-deb -f "$archive_deb" Maintainer)"
echo "1 passed, 0 failed"
