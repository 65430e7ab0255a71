#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# make install and make uninstall:
#   scripts/install.sh install BUILD_FOLDER [PREFIX]
#   scripts/install.sh uninstall [BUILD_FOLDER [PREFIX]]
# Without PREFIX, the prefix is the environment's VORTANE_PREFIX, which the
# Makefile sets from its PREFIX as it was given: no character of it is read
# by make or by a shell, so the prefix is that folder exactly. The
# environment's VORTANE_DESTDIR (make's DESTDIR, taken the same way) stages
# the install as packagers expect: the files go under DESTDIR/PREFIX, and
# what they name (the desktop entry, the record) is PREFIX.
#
# The record: the data folder's installed-files (share/vortane/, or where
# the build puts the data files), one fixed path that is never searched
# for. It names every file the install put there, the folders that were not
# there before, and how many of the prefix's own folders it made, as paths
# relative to the prefix. A record that is a symbolic link, has other
# links, or does not name itself is refused: install and uninstall touch
# nothing then.
#
# install: cmake --install into a private staging folder first; then each
# file is copied into its folder under a new name and renamed into place.
# Every folder is entered one component at a time, each checked to be a
# folder and not a link at the moment it is entered, and every file is
# written relative to the folder so entered: a folder swapped for a link
# while the install runs is refused, never written through. The new record
# goes in last, merged with the one already there: what the new build no
# longer installs is removed, and the folders an earlier install made stay
# in it. When anything fails (a full disk, a read-only folder, a signal),
# what was written is removed again and the message says what failed.
# Folders are 0755 and files 0644 or 0755, whatever the umask. When
# PREFIX/bin is not on PATH, it says so and how to add it.
#
# uninstall reads that one record and removes exactly what it names, each
# by a path that crosses no symbolic link: a line that would is refused and
# named, and the rest is removed. Folders go only when they are empty.
#
# Both use sudo when PREFIX is not writable (saying so first).
# VORTANE_TEST_INSTALL_HOOK, for the install test only: a program run as
# `HOOK written REL` after each file is written under its new name, and as
# `HOOK placing REL` before it is renamed to its own.
set -euo pipefail
umask 022
unset CDPATH

record_name=installed-files
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
self=$here/${BASH_SOURCE[0]##*/}

usage() {
  echo "usage: $0 install BUILD_FOLDER [PREFIX] | $0 uninstall [BUILD_FOLDER [PREFIX]]" >&2
  echo "       (without PREFIX, the environment's VORTANE_PREFIX; VORTANE_DESTDIR stages it)" >&2
  exit 2
}
refuse() {
  echo "$*" >&2
  exit 1
}

# An absolute path without . or .. or empty components, in `normal`; empty
# when it is /.
normalize() { # given
  local given=$1 part parts=() out=""
  [[ $given == /* ]] || given=$PWD/$given
  IFS=/ read -r -d '' -a parts < <(printf '%s\0' "$given")
  for part in "${parts[@]}"; do
    case $part in
    '' | .) ;;
    ..) out=${out%/*} ;;
    *) out+=/$part ;;
    esac
  done
  normal=$out
}

# The prefix in `prefix`, DESTDIR in `destdir` (empty for none) and where
# the files go, DESTDIR/PREFIX, in `root`; refused with a message when the
# prefix cannot be one.
take_prefix() { # given
  local normal
  [[ -n $1 ]] || refuse "PREFIX is empty: name the folder to install into"
  [[ $1 != *\\* ]] || refuse "PREFIX holds a backslash, which cmake --install cannot install into: $1"
  normalize "$1"
  [[ -n $normal ]] || refuse "PREFIX must not be /"
  prefix=$normal
  destdir=""
  if [[ -n ${VORTANE_DESTDIR:-} ]]; then
    [[ $VORTANE_DESTDIR != *\\* ]] || refuse "DESTDIR holds a backslash, which cmake --install cannot install into"
    normalize "$VORTANE_DESTDIR"
    destdir=$normal
  fi
  root=$destdir$prefix
}

# The build's setting NAME (its CMakeCache.txt), or DEFAULT without one.
build_setting() { # build name default
  local value=""
  [[ ! -f $1/CMakeCache.txt ]] || value=$(sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt")
  echo "${value:-$3}"
}

# Whether NEEDLE is one of the words after it.
has() { # needle word...
  local needle=$1 word
  shift
  for word; do [[ $word != "$needle" ]] || return 0; done
  return 1
}

# A record line must name a path inside the prefix: relative, and no
# component empty, . or ..
inside() { # relative-path
  [[ -n $1 && $1 != /* && /$1/ != *//* && /$1/ != */../* && /$1/ != */./* ]]
}

# Runs this script again through sudo when the user cannot write to where
# the files go, then says what install says at its end.
as_owner_of() { # this script's arguments
  local existing=$root status=0
  while [[ -n $existing && ! -e $existing && ! -L $existing ]]; do existing=${existing%/*}; done
  [[ -n $existing ]] || existing=/
  [[ ! -w $existing && $EUID -ne 0 ]] || return 0
  command -v sudo >/dev/null || refuse "$existing is not writable and there is no sudo: run this as root"
  echo "$existing is not writable: using sudo"
  sudo -- env VORTANE_DESTDIR="$destdir" "$BASH" "$self" "$@" || status=$?
  ((status != 0)) || [[ $1 != install ]] || path_note
  exit "$status"
}

# Enters the folder REL of the root (the root itself for ""), one
# component at a time and never through a symbolic link: each must be a
# folder itself, and the folder entered the one that was looked at. With
# `make`, a missing component is made (0755) and added to `made`. Sets
# `why` when it cannot, and `missing` when a component is not there.
enter() { # rel [make]
  local rest=$1 part at="" want
  missing=0
  cd -P -- "$root" 2>/dev/null || {
    missing=1 why="$root is not there"
    [[ ! -e $root && ! -L $root ]] || missing=0 why="$root cannot be entered"
    return 1
  }
  while [[ -n $rest ]]; do
    part=${rest%%/*}
    if [[ $rest == */* ]]; then rest=${rest#*/}; else rest=""; fi
    at+=${at:+/}$part
    if [[ ! -e ./$part && ! -L ./$part ]]; then
      missing=1 why="$at is not there"
      [[ ${2:-} == make ]] || return 1
      missing=0
      mkdir -- "./$part" 2>"$errors" || {
        why=$(reason)
        return 1
      }
      made+=("$at")
    fi
    if [[ -L ./$part ]]; then
      why="$at is a symbolic link the install did not make"
      return 1
    fi
    [[ -d ./$part ]] || {
      why="$at is not a folder"
      return 1
    }
    want=${PWD%/}/$part
    cd -P -- "./$part" 2>/dev/null && [[ $PWD == "$want" ]] || {
      why="$at changed while it was entered"
      return 1
    }
  done
}

# The reason of the last failed command: the end of its message.
reason() {
  local line
  line=$(tail -n 1 "$errors" 2>/dev/null || true)
  echo "${line##*: }"
}

# Opens the record in the folder entered, on `record_fd`, when it is one:
# a regular file with no other link, the same file as the one opened. Sets
# `why` when it is not; returns 3 when there is none.
open_record() {
  local name=./$record_name
  [[ -e $name || -L $name ]] || return 3
  [[ ! -L $name ]] || {
    why="it is a symbolic link"
    return 1
  }
  [[ -f $name ]] || {
    why="it is not a file"
    return 1
  }
  { exec {record_fd}<"$name"; } 2>/dev/null || {
    why="it cannot be read"
    return 1
  }
  [[ $(stat -c '%h' -- "$name") == 1 ]] || {
    why="it has other names (hard links)"
    return 1
  }
  [[ $(stat -c '%d:%i' -- "$name") == $(stat -L -c '%d:%i' -- "/dev/fd/$record_fd") ]] || {
    why="it changed while it was opened"
    return 1
  }
}

# The record's lines in `record_lines`, when the record at its fixed path
# is one; returns 3 when there is none, refuses otherwise.
read_record() { # what-is-refused
  local status=0
  enter "$data" || {
    ((!missing)) || return 3
    refuse "the record $root/$record_rel is not read: $why; $1"
  }
  open_record || status=$?
  ((status != 3)) || return 3
  ((status == 0)) || refuse "$root/$record_rel is refused: $why; $1"
  mapfile -t record_lines <&"$record_fd"
  exec {record_fd}<&-
  has "file $record_rel" "${record_lines[@]}" ||
    refuse "$root/$record_rel does not name itself, so it is no record of make install; $1"
}

# ---- install -----------------------------------------------------------

# The folder of REL, "" for a file of the root; the new name of REL's file.
folder_of() { if [[ $1 == */* ]]; then echo "${1%/*}"; fi; }
new_name() { echo ".${1##*/}.vortane-new-$token"; }

# Said when the install stops; while it writes, everything it wrote is
# removed again first.
failure=""
fail() {
  failure=$*
  exit 1
}
state=checking
roll_back() {
  local rel i left=0
  for rel in "${written[@]}"; do
    enter "$(folder_of "$rel")" && rm -f -- "./$(new_name "$rel")" || {
      echo "not removed: $root/$(folder_of "$rel")/$(new_name "$rel") ($why)" >&2
      left=1
    }
  done
  for rel in "${placed[@]}"; do
    ! has "$rel" "${existed[@]}" || continue
    enter "$(folder_of "$rel")" && rm -f -- "./${rel##*/}" || {
      echo "not removed: $root/$rel ($why)" >&2
      left=1
    }
  done
  for ((i = ${#made[@]} - 1; i >= 0; i--)); do
    rel=${made[i]}
    why="it holds other files"
    enter "$(folder_of "$rel")" && rmdir -- "./${rel##*/}" 2>/dev/null || {
      echo "not removed: $root/$rel ($why)" >&2
      left=1
    }
  done
  cd /
  rel=$root
  for ((i = 0; i < made_up; i++)); do
    rmdir -- "$rel" 2>/dev/null || break
    rel=${rel%/*}
  done
  if ((left)); then
    echo "Nothing installed; what could not be removed again is named above." >&2
  else
    echo "Nothing installed: what it had written is removed again." >&2
  fi
}
on_exit() {
  local status=$?
  # A second Ctrl-C does not cut the removal short.
  trap '' INT TERM HUP
  if [[ $state == writing ]]; then
    echo "make install failed: ${failure:-stopped by the error above}." >&2
    roll_back
  elif [[ -n $failure ]]; then
    echo "$failure" >&2
  fi
  rm -rf "$stage"
  exit "$status"
}
on_signal() { # name code
  failure="interrupted by SIG$1"
  exit "$2"
}

# The files and folders the build installs, staged, in `files` and
# `folders` (relative to the prefix, parents first); modes made 0755 and
# 0644 or 0755.
stage_install() { # build
  local tree=$stage/tree p rel
  DESTDIR=$tree cmake --install "$1" --prefix "$prefix" >"$stage/cmake.log" 2>&1 || {
    cat "$stage/cmake.log" >&2
    fail "cmake --install into a staging folder failed (above): nothing installed"
  }
  while IFS= read -r -d '' p; do
    [[ $p == "$prefix"/* ]] || fail "the install would write outside $prefix: $p"
  done < <(cd "$tree" && find . -mindepth 1 ! -type d -printf '/%P\0')
  files=() folders=()
  while IFS= read -r -d '' rel; do
    [[ $rel != *$'\n'* ]] && inside "$rel" || fail "the install holds a name a record cannot hold: $rel"
    p=$tree$prefix/$rel
    if [[ -d $p && ! -L $p ]]; then
      chmod 0755 -- "$p"
      folders+=("$rel")
    elif [[ -f $p && ! -L $p ]]; then
      if [[ -x $p ]]; then chmod 0755 -- "$p"; else chmod 0644 -- "$p"; fi
      files+=("$rel")
    else
      fail "the install holds $rel, which is neither a file nor a folder"
    fi
  done < <(cd "$tree$prefix" 2>/dev/null && find . -mindepth 1 -printf '%P\0' | LC_ALL=C sort -z)
  has "$data" "${folders[@]}" || fail "the install holds no data folder $data"
  ! has "$record_rel" "${files[@]}" || fail "the install holds a file of the record's name, $record_rel"
}

# Refuses, before anything is written, a folder the install would write
# through that is not one, and a file it would replace that is not one.
check_target() {
  local rel
  for rel in "${folders[@]}"; do
    if enter "$rel" || ((missing)); then continue; fi
    [[ $why != /* ]] || fail "$why: nothing installed"
    fail "$root/$why: the install would write through it; nothing installed"
  done
  for rel in "${files[@]}"; do
    enter "$(folder_of "$rel")" || continue
    if [[ -L ./${rel##*/} ]]; then
      fail "$root/$rel is a symbolic link: the install would write outside $root; nothing installed"
    elif [[ -d ./${rel##*/} ]]; then
      fail "$root/$rel is a folder, where the install puts a file: nothing installed"
    fi
  done
}

# The record there already, when there is one: its files in `old_files`,
# its folders in `old_folders`, and its count of prefix folders.
take_old_record() {
  local line status=0
  old_files=() old_folders=()
  read_record "nothing installed" || status=$?
  ((status == 0)) || return 0
  for line in "${record_lines[@]}"; do
    case $line in
    "file $record_rel") ;;
    "file "* | "folder "*)
      if ! inside "${line#* }"; then
        echo "$root/$record_rel: not a path inside $prefix, left alone: $line" >&2
      elif [[ $line == file* ]]; then
        old_files+=("${line#* }")
      else
        old_folders+=("${line#* }")
      fi
      ;;
    "prefix-folders "*) [[ ! ${line#* } =~ ^[0-9]+$ ]] || made_above=${line#* } ;;
    *) echo "$root/$record_rel: not a line of a record, left alone: $line" >&2 ;;
    esac
  done
}

# The prefix itself and the folders above it, when they are not there:
# `made_up` of them in all, `made_above` of them under DESTDIR.
make_root() {
  local p=$root
  [[ ! -e $root && ! -L $root ]] || return 0
  while [[ -n $p && ! -e $p && ! -L $p ]]; do
    made_up=$((made_up + 1))
    [[ ${#p} -le ${#destdir} ]] || made_above=$((made_above + 1))
    p=${p%/*}
  done
  mkdir -p -- "$root" 2>"$errors" || fail "cannot make $root: $(reason)"
}

# The record of this install in the staging folder: the files, the folders
# made now and those an earlier install made that this one still installs
# into (their names in `kept_folders`), the deepest first.
write_record() {
  local rel
  kept_folders=()
  for rel in "${old_folders[@]}" "${made[@]}"; do
    has "$rel" "${folders[@]}" && ! has "$rel" "${kept_folders[@]}" && kept_folders+=("$rel")
  done
  {
    printf 'file %s\n' "${files[@]}" "$record_rel"
    if ((${#kept_folders[@]})); then printf 'folder %s\n' "${kept_folders[@]}" | LC_ALL=C sort -r; fi
    echo "prefix-folders $made_above"
  } >"$stage/record"
}

test_hook() { [[ -z ${VORTANE_TEST_INSTALL_HOOK:-} ]] || "$VORTANE_TEST_INSTALL_HOOK" "$@"; }

# Every file, and the record last, into its folder under its new name.
write_all() {
  local rel source
  for rel in "${files[@]}" "$record_rel"; do
    source=$stage/tree$prefix/$rel
    [[ $rel != "$record_rel" ]] || source=$stage/record
    enter "$(folder_of "$rel")" || fail "cannot write $root/$rel: $why"
    [[ ! -e ./${rel##*/} ]] || existed+=("$rel")
    written+=("$rel")
    cp -n -- "$source" "./$(new_name "$rel")" 2>"$errors" || fail "cannot write $root/$rel: $(reason)"
    test_hook written "$rel"
  done
}

# Each file's new name renamed to its own, the record last.
place_all() {
  local rel
  for rel in "${files[@]}" "$record_rel"; do
    test_hook placing "$rel"
    enter "$(folder_of "$rel")" || fail "cannot put $root/$rel in place: $why"
    mv -f -T -- "./$(new_name "$rel")" "./${rel##*/}" 2>"$errors" || fail "cannot put $root/$rel in place: $(reason)"
    written=("${written[@]:1}")
    placed+=("$rel")
  done
}

# What the old record names and this install no longer does, removed.
remove_old() {
  local rel status
  for rel in "${old_files[@]}"; do
    ! has "$rel" "${files[@]}" || continue
    status=0
    remove_line file "$rel" || status=$?
    ((status != 0)) || echo "-- Removed: $root/$rel (no longer installed)"
  done
  for rel in "${old_folders[@]}"; do
    ! has "$rel" "${folders[@]}" || continue
    status=0
    remove_line folder "$rel" || status=$?
    ((status != 4)) || echo "-- Kept: $root/$rel (it holds other files)"
  done
}

install_game() { # build prefix
  local build rel
  build=$(cd "$1" 2>/dev/null && pwd) && [[ -f $build/CMakeCache.txt ]] ||
    refuse "$1 is no build folder (no CMakeCache.txt)"
  take_prefix "$2"
  data=$(build_setting "$build" VORTANE_INSTALL_DATADIR "")
  inside "$data" || refuse "the build's data folder '$data' is not a folder inside the prefix"
  record_rel=$data/$record_name
  as_owner_of install "$build" "$prefix"

  stage=$(mktemp -d)
  trap on_exit EXIT
  trap 'on_signal INT 130' INT
  trap 'on_signal TERM 143' TERM
  trap 'on_signal HUP 129' HUP
  errors=$stage/errors
  token=$(printf '%08x%08x' "${SRANDOM:-$RANDOM}" "${SRANDOM:-$RANDOM}")
  made=() written=() placed=() existed=() made_above=0 made_up=0
  stage_install "$build"
  check_target
  take_old_record
  state=writing
  make_root
  for rel in "${folders[@]}"; do
    enter "$rel" make || fail "cannot make $root/$rel: $why"
  done
  write_record
  write_all
  place_all
  state=installed
  remove_old
  # Its own folders are 0755, also where an install under another umask
  # made them otherwise.
  for rel in "${kept_folders[@]}"; do
    enter "$rel" && chmod 0755 . 2>/dev/null || true
  done
  cd /
  echo "-- Installed: $root/$record_rel (what make uninstall removes)"
  [[ -n $destdir || -n ${SUDO_USER:-} ]] || path_note
}

# When the installed program's folder is not on PATH: how to reach it.
path_note() {
  local bin
  bin=$(build_setting "$build" CMAKE_INSTALL_BINDIR bin)
  [[ $bin == /* ]] || bin=$prefix/$bin
  [[ ":$PATH:" != *":$bin:"* && ":$PATH:" != *":$bin/:"* ]] || return 0
  if [[ $bin == "$HOME/.local/bin" ]] && grep -qs '\.local/bin' "$HOME/.profile"; then
    # shellcheck disable=SC2016,SC2088 # the words to read and the line to type, as they are
    echo '~/.local/bin is not on your PATH yet: log in again (~/.profile adds it once it exists), or run: export PATH="$HOME/.local/bin:$PATH"'
  else
    echo "$bin is not on your PATH: start $(printf '%q' "$bin/vortane"), or add it: export PATH=$(printf '%q' "$bin"):\"\$PATH\""
  fi
}

# ---- uninstall ---------------------------------------------------------

# Removes one line's file or empty folder. Exit code 0 removed, 3 already
# gone, 4 a folder kept because it holds something else, 1 refused (said).
remove_line() { # kind rel
  local kind=$1 rel=$2 what leaf=${2##*/}
  enter "$(folder_of "$rel")" || {
    ((!missing)) || return 3
    echo "not removed: $root/$rel ($why)" >&2
    return 1
  }
  what=$(stat -c '%F' -- "./$leaf" 2>/dev/null) || return 3
  case $kind:$what in
  file:"regular file" | file:"regular empty file" | file:"symbolic link")
    rm -f -- "./$leaf"
    ;;
  folder:directory) rmdir -- "./$leaf" 2>/dev/null || return 4 ;;
  *)
    echo "not removed: $root/$rel (a $what, not the $kind the install made)" >&2
    return 1
    ;;
  esac
}

uninstall_game() { # build prefix
  local kind rel line pass removed=0 gone=0 kept=0 refused=0 made_up=0 status p i
  take_prefix "$2"
  data=$(build_setting "$1" VORTANE_INSTALL_DATADIR share/vortane)
  inside "$data" || refuse "the build's data folder '$data' is not a folder inside the prefix"
  record_rel=$data/$record_name
  errors=/dev/null
  if [[ ! -d $root ]]; then
    echo "No Vortane installed in $root (there is no such folder): nothing removed"
    return 0
  fi
  status=0
  read_record "nothing removed" || status=$?
  if ((status == 3)); then
    echo "No Vortane installed in $root (no $record_rel there): nothing removed"
    return 0
  fi
  cd /
  as_owner_of uninstall "$1" "$prefix"
  # Files first (the record itself last), then the folders the install
  # made, the deepest first, when they are empty.
  for pass in file record folder; do
    for line in "${record_lines[@]}"; do
      [[ -n $line ]] || continue
      kind=${line%% *} rel=${line#* }
      case $kind in
      file | folder) ;;
      prefix-folders)
        [[ $rel =~ ^[0-9]+$ ]] && made_up=$rel
        continue
        ;;
      *)
        if [[ $pass == file ]]; then
          echo "$root/$record_rel: not a line of a record: $line" >&2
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
      remove_line "$kind" "$rel" || status=$?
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
  cd /
  p=$root
  for ((i = 0; i < made_up; i++)); do
    [[ -d $p && ! -L $p && -n $p ]] || break
    rmdir -- "$p" 2>/dev/null || break
    p=${p%/*}
  done
  line="Removed $removed files of Vortane from $root"
  ((gone == 0)) || line+="; $gone already gone"
  ((kept == 0)) || line+="; $kept folders kept for the other files they hold"
  echo "$line"
  ((refused == 0)) || refuse "$refused lines of $root/$record_rel were not removed (named above)"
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
  if (($# == 3)); then
    uninstall_game "$2" "$3"
  elif (($# == 2)) && [[ -n ${VORTANE_PREFIX+set} ]]; then
    uninstall_game "$2" "$VORTANE_PREFIX"
  elif (($# == 1)) && [[ -n ${VORTANE_PREFIX+set} ]]; then
    uninstall_game "" "$VORTANE_PREFIX"
  else
    usage
  fi
  ;;
*) usage ;;
esac
