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
# half removed, a folder that became a link, a data folder of another name,
# a decoy record elsewhere, links and strangers at the record's path, a
# folder swapped for a link while the install runs, signals, DESTDIR, two
# installs and an upgrade, umask 077, a full disk and a read-only folder,
# and the note when the program's folder is not on PATH.
#   install_test.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
game_pid=""
mounted=()
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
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
# Only the names and kinds, for a folder whose files come and go.
names() { (cd "$1" && find . -printf '%p %y\n' | sort); }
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

# A record elsewhere is never looked for: a decoy naming another program's
# file and itself, with the game installed and without it. Uninstall
# touches nothing the decoy names, and removes the game when it is there.
for installed in yes no; do
  case=$work/decoy
  mkdir -p "$case/p/bin" "$case/p/etc/x"
  was=$(names "$case")
  [[ $installed == no ]] || "$installer" install "$build" "$case/p" >/dev/null
  echo mine >"$case/p/bin/keepme"
  printf 'file bin/keepme\nfile etc/x/installed-files\n' >"$case/p/etc/x/installed-files"
  decoy=$(listing "$case/p" | grep -e keepme -e etc/x)
  "$installer" uninstall "$build" "$case/p" >"$work/out" 2>&1 || fail "a decoy record ($installed installed): $(cat "$work/out")"
  [[ $(listing "$case/p" | grep -e keepme -e etc/x) == "$decoy" ]] ||
    fail "an uninstall with a decoy record ($installed installed) changed what it names: $(cat "$work/out")"
  rm "$case/p/bin/keepme" "$case/p/etc/x/installed-files"
  [[ $(names "$case") == "$was" ]] || fail "a decoy record ($installed installed): the game is not removed: $(cat "$work/out")"
  rm -rf "$case"
done

# The record's path taken by a symbolic link or a hard link to a file
# elsewhere, or by a file that does not name itself: install refuses and
# uninstall refuses, and nothing changes, outside or in.
for planted in symlink hardlink stranger; do
  for step in install uninstall; do
    case=$work/record-$planted
    mkdir -p "$case/p"
    [[ $step == install ]] || "$installer" install "$build" "$case/p" >/dev/null
    mkdir -p "$case/p/share/vortane"
    record=$(record_of "$case/p")
    rm -f "$record"
    printf 'file bin/vortane\nfile share/vortane/installed-files\n' >"$case/victim"
    case $planted in
    symlink) ln -s ../../../victim "$record" ;;
    hardlink) ln "$case/victim" "$record" ;;
    stranger) echo 'file bin/vortane' >"$record" ;;
    esac
    was=$(listing "$case")
    status=0
    "$installer" "$step" "$build" "$case/p" >"$work/out" 2>&1 || status=$?
    [[ $status -eq 1 ]] || fail "$step with a $planted at the record's path: exit $status: $(cat "$work/out")"
    grep -qF "$record is refused" "$work/out" || grep -qF "$record does not name itself" "$work/out" ||
      fail "$step with a $planted at the record's path said: $(cat "$work/out")"
    [[ $(listing "$case") == "$was" ]] || fail "$step with a $planted at the record's path changed files"
    rm -rf "$case"
  done
done

# Folders swapped for links while the install runs, at two moments: after
# the first file of share/ is written under its new name, and before it is
# renamed to its own (the program already in place). The hook holds the
# install there until the test has swapped share/ for a link to a folder
# outside that holds the same folders; the install goes on from there and
# lands nothing outside. What it wrote into the real share/, now
# share.moved/, it names.
cat >"$work/bin/hook" <<'HOOK'
#!/bin/sh
# At the moment HOOK_AT, a pause until the test says go, or a signal to
# the install.
[ "$1 $2" = "$HOOK_AT" ] || exit 0
case $HOOK_DO in
pause)
  : >"$HOOK_DIR/ready"
  i=0
  while [ ! -e "$HOOK_DIR/go" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done
  ;;
*) kill -s "$HOOK_DO" "$PPID" ;;
esac
HOOK
chmod +x "$work/bin/hook"
for moment in written placing; do
  case=$work/swap
  mkdir -p "$case/p/share" "$case/outside"
  env HOOK_AT="$moment share/applications/vortane.desktop" HOOK_DO=pause HOOK_DIR="$case" \
    VORTANE_TEST_INSTALL_HOOK="$work/bin/hook" "$installer" install "$build" "$case/p" >"$work/out" 2>&1 &
  pid=$!
  for _ in $(seq 600); do [[ -e $case/ready ]] && break; sleep 0.05; done
  [[ -e $case/ready ]] || fail "the install did not come to '$moment share/applications/vortane.desktop'"
  mv "$case/p/share" "$case/p/share.moved"
  (cd "$case/p/share.moved" && find . -type d -exec mkdir -p "$case/outside/{}" \;)
  was=$(listing "$case/outside")
  ln -s "$case/outside" "$case/p/share"
  : >"$case/go"
  status=0
  wait "$pid" || status=$?
  [[ $status -eq 1 ]] || fail "share swapped for a link ($moment): exit $status: $(cat "$work/out")"
  [[ $(listing "$case/outside") == "$was" ]] || fail "share swapped for a link ($moment): files outside: $(find "$case/outside")"
  grep -q "share is a symbolic link" "$work/out" || fail "share swapped for a link ($moment) said: $(cat "$work/out")"
  [[ ! -e $case/p/bin ]] || fail "share swapped for a link ($moment): left $(find "$case/p/bin")"
  grep -q "not removed: $case/p/share/applications/" "$work/out" ||
    fail "share swapped for a link ($moment): what it could not remove is not named: $(cat "$work/out")"
  rm -rf "$case"
done

# A signal while the install writes: what it wrote goes again, and it says
# so. SIGINT as Ctrl-C typed at a terminal (script(1) gives it one).
for signal in TERM HUP INT; do
  case=$work/signal
  mkdir -p "$case/p"
  was=$(names "$case")
  status=0
  if [[ $signal != INT ]]; then
    env HOOK_AT="written share/vortane/VORTANE2.VGA" HOOK_DO="$signal" VORTANE_TEST_INSTALL_HOOK="$work/bin/hook" \
      "$installer" install "$build" "$case/p" >"$work/out" 2>&1 || status=$?
  elif command -v script >/dev/null; then
    {
      for _ in $(seq 600); do [[ -e $case/ready ]] && break; sleep 0.05; done
      printf '\003'
      sleep 1
    } | script -qec "$(printf '%q ' env HOOK_AT="written share/vortane/VORTANE2.VGA" HOOK_DO=pause \
      HOOK_DIR="$case" VORTANE_TEST_INSTALL_HOOK="$work/bin/hook" "$installer" install "$build" "$case/p")" \
      /dev/null >"$work/out" 2>&1 || status=$?
    rm -f "$case/ready"
  else
    echo "no script(1): Ctrl-C is not typed"
    continue
  fi
  ((status > 128)) || fail "SIG$signal during the install: exit $status"
  grep -q "interrupted by SIG$signal" "$work/out" || fail "SIG$signal during the install said: $(cat "$work/out")"
  [[ $(names "$case") == "$was" ]] || fail "SIG$signal during the install left: $(cd "$case" && find .)"
  rm -rf "$case"
done

# DESTDIR, as packagers stage an install: the files under DESTDIR/PREFIX,
# nothing in PREFIX itself, the desktop entry and the record naming PREFIX;
# uninstall with the same DESTDIR leaves the staging folder empty.
case=$work/destdir
mkdir -p "$case/stage"
make_run install DESTDIR="$case/stage" PREFIX="$case/usr" >"$work/out" 2>&1 || fail "make install DESTDIR: $(cat "$work/out")"
[[ ! -e $case/usr ]] || fail "make install DESTDIR wrote into PREFIX itself"
staged=$case/stage$case/usr
[[ -x $staged/bin/vortane && -f $(record_of "$staged") ]] || fail "make install DESTDIR: not under DESTDIR/PREFIX"
[[ $(exec_program "$staged/share/applications/vortane.desktop") == "$case/usr/bin/vortane" ]] ||
  fail "the staged desktop entry names $(exec_program "$staged/share/applications/vortane.desktop")"
grep -qx 'file bin/vortane' "$(record_of "$staged")" || fail "the staged record: $(head -3 "$(record_of "$staged")")"
make_run uninstall DESTDIR="$case/stage" PREFIX="$case/usr" >"$work/out" 2>&1 || fail "make uninstall DESTDIR: $(cat "$work/out")"
[[ -z $(ls -A "$case/stage") ]] || fail "make uninstall DESTDIR left: $(cd "$case/stage" && find .)"
rm -rf "$case"

# Installed twice, uninstalled once: the prefix is as before the first. An
# upgrade that no longer installs a file removes it, and the folder it alone
# was in; a folder that holds a file of the player's stays.
case=$work/twice
mkdir "$case"
was=$(names "$case")
make_run install PREFIX="$case/p" >/dev/null 2>&1 && make_run install PREFIX="$case/p" >"$work/out" 2>&1 ||
  fail "make install twice: $(cat "$work/out")"
make_run uninstall PREFIX="$case/p" >"$work/out" 2>&1 || fail "make uninstall after two installs: $(cat "$work/out")"
[[ $(names "$case") == "$was" ]] || fail "installed twice, uninstalled: left $(cd "$case" && find .)"
fake_build "$work/one" share/vortane bin/vortane share/vortane/VORTANE2.VGA share/vortane/old/notes.txt \
  share/old-only/old.txt
fake_build "$work/two" share/vortane bin/vortane share/vortane/VORTANE2.VGA
"$installer" install "$work/one" "$case/p" >/dev/null
echo mine >"$case/p/share/old-only/mine.txt"
"$installer" install "$work/two" "$case/p" >"$work/out" 2>&1 || fail "an upgrade: $(cat "$work/out")"
[[ ! -e $case/p/share/vortane/old ]] || fail "an upgrade kept what it no longer installs: $(find "$case/p/share/vortane/old")"
[[ $(cd "$case/p/share/old-only" && echo *) == mine.txt ]] || fail "an upgrade: share/old-only holds $(ls -A "$case/p/share/old-only")"
rm "$case/p/share/old-only/mine.txt"
rmdir "$case/p/share/old-only"
"$installer" uninstall "$work/two" "$case/p" >"$work/out" 2>&1 || fail "uninstall after an upgrade: $(cat "$work/out")"
[[ $(names "$case") == "$was" ]] || fail "upgraded, uninstalled: left $(cd "$case" && find .)"
rm -rf "$case"

# Under umask 077, folders 0755 and files 0644 or 0755; a folder of its own
# that an earlier install left 0700 is 0755 again.
case=$work/umask
mkdir "$case"
(umask 077 && make_run install PREFIX="$case/p" >/dev/null 2>&1) || fail "make install under umask 077"
modes=$(cd "$case/p" && find . \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -perm 0755 \))
[[ -z $modes ]] || fail "under umask 077: $modes"
[[ $(stat -c %a "$case/p/bin/vortane") == 755 ]] || fail "under umask 077 the program is $(stat -c %a "$case/p/bin/vortane")"
chmod 0700 "$case/p/share/vortane"
(umask 077 && make_run install PREFIX="$case/p" >/dev/null 2>&1) || fail "make install again under umask 077"
[[ $(stat -c %a "$case/p/share/vortane") == 755 ]] || fail "a reinstall left its data folder $(stat -c %a "$case/p/share/vortane")"
rm -rf "$case"

# A full disk and a folder that cannot be written: the install fails,
# says what failed, and leaves the prefix as it was. As root, a 1 MiB
# tmpfs and a read-only one; as a user, a folder without write permission.
case=$work/fails
if ((EUID == 0)); then
  mkdir -p "$case/full" "$case/p/share/man"
  mount -t tmpfs -o size=1m tmpfs "$case/full"
  mounted+=("$case/full")
  mount -t tmpfs -o ro tmpfs "$case/p/share/man"
  mounted+=("$case/p/share/man")
  failing=("$case/full/p:No space left on device" "$case/p:cannot make $case/p/share/man/man6: Read-only file system")
else
  mkdir -p "$case/p/share/man"
  chmod 0555 "$case/p/share/man"
  failing=("$case/p:cannot make $case/p/share/man/man6: Permission denied")
  echo "not root: no full disk"
fi
for row in "${failing[@]}"; do
  p=${row%%:*}
  was=$(names "${p%/*}")
  status=0
  make_run install PREFIX="$p" >"$work/out" 2>&1 || status=$?
  ((status != 0)) || fail "an install into $p succeeded"
  grep -qF "${row#*:}" "$work/out" || fail "an install into $p said: $(cat "$work/out")"
  grep -q "Nothing installed: what it had written is removed again" "$work/out" || fail "an install into $p said: $(cat "$work/out")"
  [[ $(names "${p%/*}") == "$was" ]] || fail "a failed install into $p left: $(cd "${p%/*}" && find .)"
done
for m in "${mounted[@]}"; do umount "$m"; done
mounted=()
chmod -R u+w "$case"
rm -rf "$case"

# When the program's folder is not on PATH, the install says how to add it.
case=$work/path
for on_path in no yes; do
  path=$work/bin:$PATH
  [[ $on_path == no ]] || path=$case/p/bin:$path
  PATH=$path VORTANE_SKIP_DEPS=1 make -s --no-print-directory -C "$root" BUILD="$make_build" install PREFIX="$case/p" \
    >"$work/out" 2>&1 || fail "make install: $(cat "$work/out")"
  note=$(grep -F "is not on your PATH" "$work/out" || true)
  if [[ $on_path == no ]]; then
    [[ $note == *"export PATH=$case/p/bin:\"\$PATH\""* ]] || fail "off PATH, the install said: $(cat "$work/out")"
  else
    [[ -z $note ]] || fail "on PATH, the install said: $note"
  fi
done
rm -rf "$case"
# Off PATH in a folder whose name has a space, the command it gives to
# start the game, pasted into a shell, is the installed program.
case="$work/path with space"
PATH=$work/bin:$PATH VORTANE_SKIP_DEPS=1 make -s --no-print-directory -C "$root" BUILD="$make_build" install \
  PREFIX="$case/p" >"$work/out" 2>&1 || fail "make install: $(cat "$work/out")"
note=$(grep -F "is not on your PATH" "$work/out" || true)
start=${note#*: start }
start=${start%%, or add it*}
start_words=()
eval "start_words=($start)"
[[ ${#start_words[@]} -eq 1 && ${start_words[0]} == "$case/p/bin/vortane" ]] ||
  fail "off PATH under a space, the install said: $(cat "$work/out")"
rm -rf "$case"
echo "1 passed, 0 failed"
