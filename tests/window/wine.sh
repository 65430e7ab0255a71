# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# The Windows build played under Wine by the window scripts; sourced after
# lib.sh, whose $work and cleanup it uses (find_wine needs only a fail).
# shellcheck disable=SC2034,SC2154 # the callers read what it sets; lib.sh sets $work

# windows_folder ZIP|FOLDER: the build's folder in $windows_folder, the zip
# unpacked into $work first as a player unpacks it.
windows_folder() {
  if [[ $1 == *.zip ]]; then
    [[ -f $1 ]] || fail "no $1"
    local zip
    zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    mkdir "$work/unpacked"
    (cd "$work/unpacked" && unzip -q "$zip")
    local unpacked=("$work"/unpacked/*/)
    windows_folder=${unpacked[0]%/}
  else
    windows_folder=$(cd "$1" && pwd)
  fi
}

# find_wine: Wine's loader in $wine and its server in $wineserver. Debian's
# Wine keeps its 64-bit loader off PATH.
find_wine() {
  wine=/usr/lib/wine/wine64
  wineserver=/usr/lib/wine/wineserver64
  [[ -x $wine ]] || wine=$(command -v wine64 || command -v wine) || fail "no Wine"
  [[ -x $wineserver ]] || wineserver=$(command -v wineserver)
}

# start_wine: $wine and $wineserver, and a prefix: the one WINEPREFIX names
# when it exists (a run of the Windows tests shares one), else one of this
# script's own, whose server ends before $work goes.
start_wine() {
  find_wine
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] && return
  export WINEPREFIX=$work/prefix
  trap '"$wineserver" -k 2>/dev/null || true; cleanup' EXIT
  # wineboot returns before the prefix is set up; the server ends when it is.
  "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
  "$wineserver" -w
}

# The process id of the prefix's server (empty when none runs): the one
# whose folder is named, under Wine's folder in /tmp, after the prefix's
# device and inode.
wineserver_pid() {
  local dev inode folder pid
  read -r dev inode < <(stat -c '%d %i' "$WINEPREFIX")
  folder=$(printf 'server-%x-%x' "$dev" "$inode")
  for pid in $(pgrep -f wineserver || true); do
    [[ $(readlink "/proc/$pid/cwd" 2>/dev/null) == */"$folder" ]] && echo "$pid"
  done
  return 0
}
