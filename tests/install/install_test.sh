#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the built game into a temporary prefix whose path holds a space,
# a %, a $, a quote and a backtick (cmake --install takes no backslash), and
# starts the installed game as the desktop starts it: from its desktop
# entry's Exec=, read back by the desktop entry format's rules, and through
# gio launch in a prefix without the % (GLib looks for the program before it
# turns %% into %, so it refuses an entry whose program path holds one,
# correctly written or not). SDL's offscreen video driver stands in for a
# display. Then make uninstall's script removes exactly what the install
# put there: the prefix holds what it held before, and nothing else.
# Then the prefix under attack, each case in a folder of its own: a PREFIX
# that make or a shell would expand, a missing or empty prefix, links in
# the prefix and in the record's paths, .. and absolute lines, a prefix
# half removed, a folder that became a link, a data folder of another name.
#   install_test.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
prefix="$work/my 100% \$HOME \"quoted\" \`tick\` games"
gio_prefix="$work/my \$HOME \"quoted\" \`tick\` games"

# Exec= as the desktop entry format reads it: first the escapes of a
# string value, then the quoting of arguments, then the field codes, where
# %% is a %. Prints the program's path; fails unless it is one argument.
# shellcheck disable=SC1003 # '\' is a backslash, not an escaped quote
exec_program() { # entry
  local value s out="" arg="" c
  value=$(sed -n 's/^Exec=//p' "$1")
  s=$value
  while [[ -n $s ]]; do
    c=${s:0:1}
    if [[ $c == '\' ]]; then
      case ${s:1:1} in
      s) out+=" " ;;
      n) out+=$'\n' ;;
      t) out+=$'\t' ;;
      r) out+=$'\r' ;;
      '\') out+='\' ;;
      *) fail "Exec=$value: a stray backslash" ;;
      esac
      s=${s:2}
    else
      out+=$c
      s=${s:1}
    fi
  done
  [[ ${#out} -ge 2 && ${out:0:1} == '"' && ${out: -1} == '"' ]] || fail "Exec=$value: not one quoted argument"
  s=${out:1:${#out}-2}
  while [[ -n $s ]]; do
    c=${s:0:1}
    if [[ $c == '\' ]]; then
      [[ ${s:1:1} == ['"`$\\'] ]] || fail "Exec=$value: a backslash before ${s:1:1} in quotes"
      arg+=${s:1:1}
      s=${s:2}
    elif [[ $c == '"' || $c == '`' || $c == '$' ]]; then
      fail "Exec=$value: an unescaped $c in quotes"
    elif [[ $c == % ]]; then
      [[ ${s:1:1} == % ]] || fail "Exec=$value: a field code %${s:1:1}"
      arg+=%
      s=${s:2}
    else
      arg+=$c
      s=${s:1}
    fi
  done
  printf '%s' "$arg"
}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
installer=$here/../../scripts/install.sh
# Already in the prefix: a file of another program in a folder the game
# installs into too, and an empty folder of the game's own.
mkdir -p "$prefix/share/applications" "$prefix/bin"
echo other >"$prefix/share/applications/other.desktop"
before=$(cd "$prefix" && find . | sort)
"$installer" install "$build" "$prefix" >/dev/null
entry="$prefix/share/applications/vortane.desktop"
data="$prefix/share/vortane"
[[ -f "$entry" ]] || fail "no desktop entry"
for f in VORTANE2.VGA VORTANE2.SHP; do [[ -f "$data/$f" ]] || fail "$f is not in $data"; done
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/vortane.png"
  [[ -f "$icon" ]] || fail "no icon of $size px"
  [[ $(identify -format '%wx%h' "$icon" 2>/dev/null || echo "${size}x${size}") == "${size}x${size}" ]] ||
    fail "the $size px icon is $(identify -format '%wx%h' "$icon")"
done
[[ -f "$prefix/share/man/man6/vortane.6.gz" ]] || fail "no manual page"
[[ -f "$prefix/share/metainfo/org.vortane.vortane.metainfo.xml" ]] || fail "no metainfo"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate: the entry is not valid"
fi

program=$(exec_program "$entry")
[[ $program == "$prefix/bin/vortane" ]] || fail "Exec= names $program, not $prefix/bin/vortane"
[[ -x $program ]] || fail "Exec= names no program"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The installed game runs until this ends it: still running means it found
# its data files and waits behind its first panel for a click.
still_running() { # pid
  for _ in $(seq 20); do
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
}

# As the desktop launches it: the entry's Exec= through gio's parser. The
# game is the process whose executable lies in the prefix, which is ours.
if command -v gio >/dev/null; then
  cmake --install "$build" --prefix "$gio_prefix" >/dev/null
  (cd "$work" && gio launch "$gio_prefix/share/applications/vortane.desktop") >"$work/gio.out" 2>&1 ||
    fail "gio launch: $(cat "$work/gio.out")"
  for _ in $(seq 50); do
    for exe in /proc/[0-9]*/exe; do
      [[ $(readlink "$exe" 2>/dev/null) == "$gio_prefix/bin/vortane" ]] && game_pid=${exe//[^0-9]/} && break
    done
    [[ -n "$game_pid" ]] && break
    sleep 0.1
  done
  [[ -n "$game_pid" ]] || fail "gio launch did not start $gio_prefix/bin/vortane: $(cat "$work/gio.out")"
  still_running "$game_pid" || fail "the game launched from its entry ended: $(cat "$work/gio.out")"
  [[ $(readlink "/proc/$game_pid/cwd") == "$gio_prefix/share/vortane" ]] ||
    fail "it reads its files from $(readlink "/proc/$game_pid/cwd")"
  kill "$game_pid"
  game_pid=""
else
  echo "gio is missing: the entry is not launched"
fi

# From its entry's Exec=, and so from a terminal in any other folder, it
# finds its installed data folder.
(cd "$work" && exec "$program") 2>"$work/stderr" &
game_pid=$!
still_running "$game_pid" || fail "the installed game started elsewhere ended: $(cat "$work/stderr")"
[[ $(readlink "/proc/$game_pid/cwd") == "$data" ]] || fail "it reads its files from $(readlink "/proc/$game_pid/cwd")"
kill "$game_pid"
game_pid=""
[[ ! -s "$work/stderr" ]] || fail "the installed game complained: $(cat "$work/stderr")"

# The current folder comes first: one with its own copies stays current.
mkdir "$work/own"
cp "$data/VORTANE2.VGA" "$data/VORTANE2.SHP" "$work/own/"
(cd "$work/own" && exec "$program") 2>"$work/stderr" &
game_pid=$!
still_running "$game_pid" || fail "the game started beside its own copies ended: $(cat "$work/stderr")"
[[ $(readlink "/proc/$game_pid/cwd") == "$work/own" ]] || fail "it left the current folder with the data files"
kill "$game_pid"
game_pid=""

# With one of its installed data files gone, started from another folder,
# it names the file that is missing.
says_missing() { # file message
  mv "$data/$1" "$work/$1.away"
  (cd "$work" && exec "$program") 2>"$work/stderr" &
  game_pid=$!
  for _ in $(seq 100); do
    grep -q "$2" "$work/stderr" && break
    sleep 0.1
  done
  grep -q "$2" "$work/stderr" || fail "without $1 it said: $(cat "$work/stderr")"
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  mv "$work/$1.away" "$data/$1"
}
says_missing VORTANE2.VGA "Can't open picture file for reading"
says_missing VORTANE2.SHP "Can't open shape file for reading"

# Uninstalled, even with one of its files already gone.
rm "$data/VORTANE2.VGA"
"$installer" uninstall "$build" "$prefix" >/dev/null
after=$(cd "$prefix" && find . | sort)
[[ $after == "$before" ]] || fail "after make uninstall the prefix differs from before the install: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]')"

# ---- The prefix under attack: each case in a folder of its own -----------
# make install and make uninstall as the Makefile runs them, on the build
# as it is: a cmake that does nothing but --install, and no package step.
# An `id` of our own tells whether anything ran the one named in a PREFIX.
root=$(cd "$here/../.." && pwd)
mkdir "$work/bin"
real_cmake=$(command -v cmake)
# shellcheck disable=SC2016 # for the scripts written
printf '#!/bin/sh\n[ "$1" = --install ] && exec "%s" "$@"\nexit 0\n' "$real_cmake" >"$work/bin/cmake"
printf '#!/bin/sh\ntouch "%s/id-ran"\necho ran\n' "$work" >"$work/bin/id"
chmod +x "$work/bin/cmake" "$work/bin/id"
# The build folder, too, is reached by a name that a shell would split or
# expand.
# shellcheck disable=SC2016 # not expanded: that is the point
make_build=$work/'build folder $x'
ln -s "$build" "$make_build"
make_run() { env PATH="$work/bin:$PATH" VORTANE_SKIP_DEPS=1 make -s --no-print-directory -C "$root" BUILD="$make_build" "$@"; }
# Everything under a folder, with its kind, size and time: what must not change.
listing() { (cd "$1" && find . -printf '%p %y %s %T@\n' | sort); }
record_of() { echo "$1/share/vortane/installed-files"; }

# PREFIX of any characters is that folder exactly, through make; the
# folders the install made go again.
# shellcheck disable=SC2016 # not expanded: that is the point
for name in 'some folder/p$HOME`id`$$x"q' $'new\nline/p'; do
  case=$work/expand
  mkdir "$case"
  p=$case/$name
  make_run install PREFIX="$p" >"$work/out" 2>&1 || fail "make install PREFIX=$p: $(cat "$work/out")"
  [[ -x $p/bin/vortane && -f $(record_of "$p") ]] ||
    fail "make install PREFIX=$p installed elsewhere: $(cd "$case" && find . -maxdepth 3)"
  [[ ! -e $work/id-ran ]] || fail "make install PREFIX=$p ran id"
  [[ $(cd "$case" && find . -mindepth 1 -maxdepth 1) == "./${name%%/*}" ]] ||
    fail "make install PREFIX=$p made other folders: $(cd "$case" && find . -maxdepth 1)"
  make_run uninstall PREFIX="$p" >"$work/out" 2>&1 || fail "make uninstall PREFIX=$p: $(cat "$work/out")"
  [[ ! -e $work/id-ran ]] || fail "make uninstall PREFIX=$p ran id"
  [[ -z $(ls -A "$case") ]] || fail "make uninstall PREFIX=$p left: $(cd "$case" && find .)"
  rmdir "$case"
done

# A prefix that is missing or empty: said, and exit code 0.
mkdir "$work/empty"
for p in "$work/missing" "$work/empty"; do
  out=$(make_run uninstall PREFIX="$p" 2>&1) || fail "make uninstall of $p failed: $out"
  [[ $out == "No Vortane installed in $p ("*"): nothing removed" ]] || fail "make uninstall of $p said: $out"
done

# A PREFIX that cmake cannot install into is refused before anything is made.
if "$installer" install "$build" "$work/back\\slash/p" >"$work/out" 2>&1; then fail "a backslash in PREFIX was taken"; fi
grep -q "backslash" "$work/out" || fail "a backslash in PREFIX: $(cat "$work/out")"
[[ ! -e "$work/back" && ! -e "$work/back\\slash" ]] || fail "a PREFIX with a backslash made a folder"

# Folders of the prefix that are symbolic links to elsewhere: the install
# would write through them, so it writes nothing.
for link in share share/vortane bin/vortane; do
  case=$work/link
  mkdir -p "$case/p" "$case/elsewhere"
  [[ $link != */* ]] || mkdir -p "$case/p/${link%/*}"
  echo keep >"$case/elsewhere/keep"
  ln -s "$case/elsewhere" "$case/p/$link"
  was=$(listing "$case")
  if "$installer" install "$build" "$case/p" >"$work/out" 2>&1; then fail "installed through the link $link"; fi
  grep -q "$case/p/$link is a symbolic link" "$work/out" || fail "the link $link: $(cat "$work/out")"
  [[ $(listing "$case") == "$was" ]] || fail "an install refused for the link $link changed files"
  rm -rf "$case"
done

# A record that names what lies outside the prefix: through a link the
# user planted, through .., by an absolute path. Each line is refused and
# named; the rest goes; outside, nothing changes.
case=$work/planted
mkdir -p "$case/p" "$case/outside/folder"
echo secret >"$case/outside/secret"
echo victim >"$case/victim"
"$installer" install "$build" "$case/p" >/dev/null
ln -s "$case/outside" "$case/p/lnk"
printf '%s\n' "file lnk/secret" "folder lnk/folder" "file ../victim" "file share/../../victim" "folder .." \
  "file $case/victim" >>"$(record_of "$case/p")"
was=$(listing "$case/outside")$(listing "$case" | grep victim)
status=0
"$installer" uninstall "$build" "$case/p" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || fail "a record reaching outside: exit $status"
[[ $(listing "$case/outside")$(listing "$case" | grep victim) == "$was" ]] ||
  fail "an uninstall changed what lies outside the prefix: $(cat "$work/out" "$work/err")"
grep -q "lnk/secret (lnk is a symbolic link" "$work/err" || fail "the planted link was not named: $(cat "$work/err")"
[[ $(cd "$case/p" && find . | sort) == $'.\n./lnk' ]] || fail "the rest was not removed: $(cd "$case/p" && find .)"
rm -rf "$case"

# Half removed already, a file of the player's in a folder the install
# made, and a prefix whose folders it made: the rest goes, folders only
# when empty, and the player's file stays.
case=$work/half
mkdir "$case"
p=$case/new/deep/p
"$installer" install "$build" "$p" >/dev/null
rm -r "${p:?}/bin" "$p/share/vortane/VORTANE2.SHP"
echo mine >"$p/share/vortane/mine.sav"
"$installer" uninstall "$build" "$p" >"$work/out" 2>&1 || fail "a half-removed install: $(cat "$work/out")"
[[ $(cd "$case" && find . | sort) == $'.\n./new\n./new/deep\n./new/deep/p\n./new/deep/p/share\n./new/deep/p/share/vortane\n./new/deep/p/share/vortane/mine.sav' ]] ||
  fail "a half-removed install left: $(cd "$case" && find .)"
rm -rf "$case"

# A folder the install made that became a link since: refused and named,
# the rest removed, nothing changed where it points.
case=$work/became
mkdir -p "$case/p"
"$installer" install "$build" "$case/p" >/dev/null
mv "$case/p/share/metainfo" "$case/elsewhere"
ln -s "$case/elsewhere" "$case/p/share/metainfo"
was=$(listing "$case/elsewhere")
status=0
"$installer" uninstall "$build" "$case/p" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || fail "a folder that became a link: exit $status"
[[ $(listing "$case/elsewhere") == "$was" ]] || fail "an uninstall changed what a link points at"
grep -q "share/metainfo" "$work/err" || fail "the link was not named: $(cat "$work/err")"
[[ ! -e $case/p/bin/vortane ]] || fail "the rest was not removed"
rm -rf "$case"

# A data folder of another name: the record is at that folder's fixed path.
# The build is a small one of its own: its cache names the data folder, and
# its install rules put a program and a data file there.
# fake_build FOLDER DATA_FOLDER FILE...: each FILE installed at that path.
fake_build() {
  local dir=$1 data=$2 file
  shift 2
  mkdir -p "$dir/files"
  printf 'VORTANE_INSTALL_DATADIR:STRING=%s\nCMAKE_INSTALL_BINDIR:PATH=bin\n' "$data" >"$dir/CMakeCache.txt"
  : >"$dir/cmake_install.cmake"
  for file; do
    echo "$file" >"$dir/files/${file//\//_}"
    # shellcheck disable=SC2016 # for cmake to expand
    printf 'file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/%s" TYPE %s FILES "%s" RENAME "%s")\n' \
      "${file%/*}" "$([[ $file == bin/* ]] && echo PROGRAM || echo FILE)" "$dir/files/${file//\//_}" "${file##*/}" \
      >>"$dir/cmake_install.cmake"
  done
}
case=$work/other-data
mkdir -p "$case/p"
fake_build "$case/build" share/games/vortane-data bin/vortane share/games/vortane-data/VORTANE2.VGA
"$installer" install "$case/build" "$case/p" >/dev/null
[[ -f $case/p/share/games/vortane-data/installed-files ]] || fail "a data folder of another name holds no record"
"$installer" uninstall "$case/build" "$case/p" >"$work/out" 2>&1 || fail "a data folder of another name: $(cat "$work/out")"
[[ -z $(ls -A "$case/p") ]] || fail "a data folder of another name: left $(cd "$case/p" && find .)"
rm -rf "$case"

echo "1 passed, 0 failed"
