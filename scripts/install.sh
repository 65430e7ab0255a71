#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# make install and make uninstall:
#   scripts/install.sh install BUILD_FOLDER [PREFIX]
#   scripts/install.sh uninstall [PREFIX]
# Without PREFIX, the prefix is the environment's VORTANE_PREFIX, which the
# Makefile sets from its PREFIX as it was given: no character of it is read
# by make or by a shell, so the prefix is that folder exactly.
#
# install puts the built game into PREFIX as cmake --install does, and
# writes down in its data folder what it put there: every file, every
# folder that was not there before, and how many of the prefix's own
# folders it made. It refuses, before it writes anything, a prefix whose
# folders it would write through a symbolic link (the files would land
# outside the prefix) and a prefix cmake cannot install into.
#
# uninstall finds that record wherever the data folder lies in PREFIX and
# removes exactly what it names, each by a path that crosses no symbolic
# link: a line that would is refused and named, and the rest is removed.
# Folders go only when they are empty. Both use sudo when PREFIX is not
# writable (saying so first).
set -euo pipefail

record_name=installed-files
stage=""
trap '[[ -z $stage ]] || rm -rf "$stage"' EXIT

usage() {
  echo "usage: $0 install BUILD_FOLDER [PREFIX] | $0 uninstall [PREFIX]" >&2
  echo "       (without PREFIX, the environment's VORTANE_PREFIX)" >&2
  exit 2
}
refuse() {
  echo "$*" >&2
  exit 1
}

# The prefix, absolute and without . or .. or empty components, in
# `prefix`; refused with a message when it cannot be one.
take_prefix() { # given
  local given=$1 part parts=() out=""
  [[ -n $given ]] || refuse "PREFIX is empty: name the folder to install into"
  [[ $given != *\\* ]] || refuse "PREFIX holds a backslash, which cmake --install cannot install into: $given"
  [[ $given == /* ]] || given=$PWD/$given
  IFS=/ read -r -d '' -a parts < <(printf '%s\0' "$given")
  for part in "${parts[@]}"; do
    case $part in
    '' | .) ;;
    ..) out=${out%/*} ;;
    *) out+=/$part ;;
    esac
  done
  [[ -n $out ]] || refuse "PREFIX must not be /"
  prefix=$out
}

# The nearest folder of PATH that exists, or PATH itself, in `existing`.
existing_parent() { # path
  existing=$1
  while [[ -n $existing && ! -e $existing && ! -L $existing ]]; do existing=${existing%/*}; done
  [[ -n $existing ]] || existing=/
}

# Runs this script again through sudo when the user cannot write to where
# PREFIX is or would be.
as_owner_of() { # prefix, then this script's arguments
  existing_parent "$1"
  shift
  [[ ! -w $existing && $EUID -ne 0 ]] || return 0
  command -v sudo >/dev/null || refuse "$existing is not writable and there is no sudo: run this as root"
  echo "$existing is not writable: using sudo"
  exec sudo -- "$BASH" "$0" "$@"
}

# A record line must name a path inside the prefix: relative, and no
# component empty, . or ..
inside() { # relative-path
  [[ -n $1 && $1 != /* && /$1/ != *//* && /$1/ != */../* && /$1/ != */./* ]]
}

install_game() { # build prefix
  local build=$1 data rel p made=0 outside
  take_prefix "$2"
  [[ -f $build/CMakeCache.txt ]] || refuse "$build is no build folder (no CMakeCache.txt)"
  data=$(sed -n 's/^VORTANE_INSTALL_DATADIR:[A-Z]*=//p' "$build/CMakeCache.txt")
  inside "$data" || refuse "the build's data folder '$data' is not a folder inside the prefix"
  as_owner_of "$prefix" install "$build" "$prefix"

  # What the install puts where, first into a staging folder.
  stage=$(mktemp -d)
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
  outside=$(cd "$stage" && find . -mindepth 1 \( -type f -o -type l \) -printf '/%P\0' |
    while IFS= read -r -d '' p; do [[ $p == "$prefix"/* ]] || echo "$p"; done)
  [[ -z $outside ]] || refuse "the install would write outside $prefix: $outside"
  [[ -d $stage$prefix/$data ]] || refuse "the install holds no data folder $data"
  # Nothing of it may go through a symbolic link in the prefix, nor
  # replace one: its files would land wherever the link points.
  while IFS= read -r rel; do
    p=$prefix/$rel
    [[ ! -L $p ]] || refuse "$p is a symbolic link: the install would write outside $prefix; nothing installed"
    [[ ! -e $p || -d $p || ! -d $stage$p ]] || refuse "$p is not a folder: nothing installed"
  done < <(cd "$stage$prefix" && find . -mindepth 1 -printf '%P\n')
  p=$prefix
  while [[ -n $p && ! -e $p && ! -L $p ]]; do
    made=$((made + 1))
    p=${p%/*}
  done

  {
    (cd "$stage$prefix" && find . -mindepth 1 \( -type f -o -type l \) -printf 'file %P\n' | sort)
    echo "file $data/$record_name"
    # The folders that are new, the deepest first.
    (cd "$stage$prefix" && find . -mindepth 1 -type d -printf '%P\n' | sort -r) |
      while IFS= read -r rel; do
        [[ -e $prefix/$rel ]] || echo "folder $rel"
      done
    # The prefix and the folders above it that did not exist.
    echo "prefix-folders $made"
  } >"$stage/$record_name"

  cmake --install "$build" --prefix "$prefix"
  cp "$stage/$record_name" "$prefix/$data/$record_name"
  echo "-- Installed: $prefix/$data/$record_name (what make uninstall PREFIX=... removes)"
}

# Enters the folder that holds REL inside the prefix, one component at a
# time and never through a symbolic link: each component must be a folder
# itself, and the folder entered the one that was looked at. Sets `leaf`
# to REL's last component, or `why` when it cannot (`gone` when a
# component is missing). Run in a subshell: it changes the folder.
enter_holder() { # rel
  local rel=$1 part seen
  cd -P -- "$prefix" || {
    why="cannot enter $prefix"
    return 1
  }
  while [[ $rel == */* ]]; do
    part=${rel%%/*}
    rel=${rel#*/}
    seen=$(stat -c '%F %d:%i' -- "$part" 2>/dev/null) || {
      why=gone
      return 1
    }
    case $seen in
    "directory "*) ;;
    "symbolic link "*)
      why="$part is a symbolic link the install did not make"
      return 1
      ;;
    *)
      why="$part is not a folder"
      return 1
      ;;
    esac
    cd -P -- "$part" && [[ $(stat -c '%d:%i' .) == "${seen#directory }" ]] || {
      why="$part changed while it was entered"
      return 1
    }
  done
  leaf=$rel
}

# Removes one line's file or empty folder. Exit code 0 removed, 3 already
# gone, 4 a folder kept because it holds something else, 1 refused (said).
remove_line() { # kind rel
  local kind=$1 rel=$2 what
  enter_holder "$rel" || {
    [[ $why == gone ]] && return 3
    echo "not removed: $prefix/$rel ($why)" >&2
    return 1
  }
  what=$(stat -c '%F' -- "$leaf" 2>/dev/null) || return 3
  case $kind:$what in
  file:"regular file" | file:"regular empty file" | file:"symbolic link")
    rm -f -- "$leaf"
    ;;
  folder:directory) rmdir -- "$leaf" 2>/dev/null || return 4 ;;
  *)
    echo "not removed: $prefix/$rel (a $what, not the $kind the install made)" >&2
    return 1
    ;;
  esac
}

# The record in `record`, relative to the prefix in `record_rel`: a file
# of that name, reached without a symbolic link, that names itself.
find_record() {
  local found
  record="" record_rel=""
  while IFS= read -r -d '' found; do
    if grep -qxF "file ${found#"$prefix"/}" "$found" 2>/dev/null; then
      record=$found
      record_rel=${found#"$prefix"/}
      return 0
    fi
  done < <(find -H "$prefix" -mindepth 1 -maxdepth 8 -name "$record_name" -type f -print0 2>/dev/null || true)
}

uninstall_game() { # prefix
  local kind rel line pass lines=() removed=0 gone=0 kept=0 refused=0 made=0 status p i
  take_prefix "$1"
  if [[ ! -d $prefix ]]; then
    echo "No Vortane installed in $prefix (there is no such folder): nothing removed"
    return 0
  fi
  find_record
  if [[ -z $record ]]; then
    if find -L "$prefix" -mindepth 1 -maxdepth 8 -name "$record_name" -type f -print -quit 2>/dev/null | grep -q .; then
      refuse "$prefix holds a $record_name only behind a symbolic link the install did not make: nothing removed"
    fi
    echo "No Vortane installed in $prefix (no $record_name there): nothing removed"
    return 0
  fi
  as_owner_of "$prefix" uninstall "$prefix"
  mapfile -t lines <"$record"
  # Files first (the record itself last), then the folders the install
  # made, the deepest first, when they are empty.
  for pass in file record folder; do
    for line in "${lines[@]}"; do
      [[ -n $line ]] || continue
      kind=${line%% *} rel=${line#* }
      case $kind in
      file | folder) ;;
      prefix-folders)
        [[ $rel =~ ^[0-9]+$ ]] && made=$rel
        continue
        ;;
      *)
        if [[ $pass == file ]]; then
          echo "$record: not a line of a record: $line" >&2
          refused=$((refused + 1))
        fi
        continue
        ;;
      esac
      [[ $pass == record ]] && { [[ $kind == file && $rel == "$record_rel" ]] || continue; }
      [[ $pass == file ]] && { [[ $kind == file && $rel != "$record_rel" ]] || continue; }
      [[ $pass == folder && $kind != folder ]] && continue
      if ! inside "$rel"; then
        if [[ $pass != record ]]; then
          echo "not removed: $rel (not a path inside $prefix)" >&2
          refused=$((refused + 1))
        fi
        continue
      fi
      status=0
      (remove_line "$kind" "$rel") || status=$?
      case $status in
      0) [[ $kind == file ]] && removed=$((removed + 1)) ;;
      3) gone=$((gone + 1)) ;;
      4) kept=$((kept + 1)) ;;
      *) refused=$((refused + 1)) ;;
      esac
    done
  done
  # The prefix and the folders above it that the install made, when empty
  # and when they are folders of their own.
  p=$prefix
  for ((i = 0; i < made; i++)); do
    [[ -d $p && ! -L $p && -n $p ]] || break
    rmdir -- "$p" 2>/dev/null || break
    p=${p%/*}
  done
  line="Removed $removed files of Vortane from $prefix"
  ((gone == 0)) || line+="; $gone already gone"
  ((kept == 0)) || line+="; $kept folders kept for the other files they hold"
  echo "$line"
  ((refused == 0)) || refuse "$refused lines of $record were not removed (named above)"
}

case ${1:-} in
install)
  if (($# == 3)); then
    install_game "$2" "$3"
  elif (($# == 2)) && [[ -n ${VORTANE_PREFIX+set} ]]; then
    install_game "$2" "$VORTANE_PREFIX"
  else
    usage
  fi
  ;;
uninstall)
  if (($# == 2)); then
    uninstall_game "$2"
  elif (($# == 1)) && [[ -n ${VORTANE_PREFIX+set} ]]; then
    uninstall_game "$VORTANE_PREFIX"
  else
    usage
  fi
  ;;
*) usage ;;
esac
