#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer under Wine, in a Wine prefix of its own:
#   1. installed silently (/S), it puts vortane.exe and its data files in
#      Program Files\Vortane, a shortcut in the Start menu of all users, and
#      an entry under installed programs (name, version, publisher, icon,
#      size, how to remove it);
#   2. the program the shortcut names, started from another folder, plays
#      the real-window test (About panel, a roll, a score, the exit panel,
#      code 0);
#   3. removed silently as the entry says, it leaves no file, no folder, no
#      shortcut and no registry key behind;
#   4. into a folder it makes (/D=C:\Games\Vortane) with a desktop shortcut
#      (/DESKTOP), it puts the licence, the notices (SDL2, the compiler's
#      runtime) and the changelog beside the game;
#   5. run again without /D, it upgrades in place, in the entry's folder;
#   6. removed, it takes C:\Games away too, and leaves nothing behind;
#   7. installed into Program Files, then into C:\PreExisting\Vortane
#      (/D=, C:\PreExisting there before): the first copy is removed, one
#      copy and one entry remain, and removing that one leaves
#      C:\PreExisting;
#   8. over a newer version (the entry says 99.0.0), a silent install
#      refuses with code 2 and changes nothing; with /DOWNGRADE it
#      installs.
#   installer_test.sh SETUP.exe VERSION PUBLISHER
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
setup=$1
version=$2
publisher=$3
work=$(mktemp -d)
wineserver=""
cleanup() {
  # Only the server of this run's own prefix.
  if [[ -n "$wineserver" && ${WINEPREFIX:-} == "$work/prefix" ]]; then "$wineserver" -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ -f $setup ]] || fail "no $setup"

# shellcheck source=../window/wine.sh
source "$here/../window/wine.sh"
find_wine

# A fresh prefix, without the Mono and Gecko installers, and without Wine's
# copies of Start-menu entries in the desktop's own menu.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
"$wineserver" -w
# What the prefix holds before: after removal it must hold the same.
find "$WINEPREFIX/drive_c" | sort >"$work/files.before"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vortane'
program_files="$WINEPREFIX/drive_c/Program Files/Vortane"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vortane.lnk"

# 1. Install.
"$wine" "$setup" /S >"$work/setup.log" 2>&1 || fail "the installer failed: $(cat "$work/setup.log")"
"$wineserver" -w
for file in vortane.exe VORTANE2.VGA VORTANE2.SHP uninstall.exe; do
  [[ -f $program_files/$file ]] || fail "no $file in Program Files\\Vortane"
done
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
"$wine" reg query "$key" >"$work/entry.txt" 2>&1 || fail "no entry under installed programs"
tr -d '\r' <"$work/entry.txt" >"$work/entry"
value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' "$work/entry"; }
expect_value() { # name expected
  [[ $(value "$1") == "$2" ]] || fail "the entry's $1 is '$(value "$1")', not '$2'"
}
expect_value DisplayName Vortane
expect_value DisplayVersion "$version"
expect_value Publisher "$publisher"
expect_value DisplayIcon 'C:\Program Files\Vortane\vortane.exe,0'
expect_value QuietUninstallString '"C:\Program Files\Vortane\uninstall.exe" /S'
size=$(($(value EstimatedSize)))
files_kb=$(($(du -bc "$program_files"/* | tail -1 | cut -f1) / 1024))
((size >= files_kb - 32 && size <= files_kb + 32)) || fail "EstimatedSize $size KiB, the files $files_kb KiB ($(cd "$program_files" && stat -c "%n %s" ./*))"
echo "installed: $(cd "$program_files" && echo *), the shortcut and the entry"

# 2. The shortcut's program, from another folder.
targets=$({ strings -a "$shortcut" && strings -a -el "$shortcut"; } | grep -i '^[a-z]:\\.*\.exe$' | sort -u) ||
  fail "no program in the shortcut"
target=${targets%%$'\n'*}
[[ $target == 'C:\Program Files\Vortane\vortane.exe' ]] || fail "the shortcut names $target"
target_path=$("$wine" winepath -u "$target" 2>/dev/null | tr -d '\r')
[[ -f $target_path ]] || fail "the shortcut's $target is not $target_path"
mkdir "$work/elsewhere"
"$here/../window/real_window_test.sh" "$program_files" env -C "$work/elsewhere" "$wine" "$target_path" ||
  fail "the installed game in a real window"

# 3. Remove, as the entry says.
"$wine" "C:\\Program Files\\Vortane\\uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
  fail "the uninstaller failed: $(cat "$work/uninstall.log")"
# It runs on from a copy of itself in the temporary folder, and ends with
# the server.
"$wineserver" -w
! "$wine" reg query "$key" >/dev/null 2>&1 || fail "the entry under installed programs is left"
[[ ! -e $shortcut ]] || fail "the shortcut is left"
find "$WINEPREFIX/drive_c" | sort >"$work/files.after"
# Wine's own temporary files are not the game's.
left=$(comm -13 "$work/files.before" "$work/files.after" | grep -v '/users/[^/]*/\(Temp\|AppData/Local/Temp\)' || true)
[[ -z $left ]] || fail "left behind: $left"
echo "removed: nothing left"

# 4. Into a folder of its own making (/D), with the desktop shortcut
#    (/DESKTOP): the licence, the notices and the changelog beside the game.
games="$WINEPREFIX/drive_c/Games"
"$wine" "$setup" /S /DESKTOP '/D=C:\Games\Vortane' >"$work/setup4.log" 2>&1 || fail "the installer into C:\Games\Vortane failed"
"$wineserver" -w
desktop="$WINEPREFIX/drive_c/users/Public/Desktop/Vortane.lnk"
[[ -f $desktop ]] || fail "no desktop shortcut with /DESKTOP"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$games/Vortane/COPYING.txt" || fail "no licence beside the game"
for notice in 'SDL2 ' 'GCC RUNTIME LIBRARY EXCEPTION' 'MinGW-w64'; do
  grep -q "$notice" "$games/Vortane/NOTICES.txt" || fail "NOTICES.txt lacks $notice"
done
grep -q "^## $version - " "$games/Vortane/CHANGELOG.txt" || fail "CHANGELOG.txt has no section for $version"
echo "into C:\Games\Vortane: the licence, the notices, the changelog and the desktop shortcut"

# 5. Again, without /D: an upgrade in place, in the folder of the entry.
"$wine" "$setup" /S >"$work/setup5.log" 2>&1 || fail "the upgrade failed"
"$wineserver" -w
[[ ! -e "$program_files" ]] || fail "the upgrade went to Program Files, not to the installed folder"
[[ $("$wine" reg query "$key" /v InstallLocation 2>/dev/null | tr -d '\r' | awk '/InstallLocation/ { $1 = ""; $2 = ""; sub(/^ +/, ""); print }') == 'C:\Games\Vortane' ]] ||
  fail "the entry no longer names C:\Games\Vortane"
echo "upgraded in place"

# 6. Removed: C:\Games goes too, which the installation made.
"$wine" 'C:\Games\Vortane\uninstall.exe' /S >"$work/uninstall6.log" 2>&1 || fail "the second removal failed"
"$wineserver" -w
[[ ! -e $desktop ]] || fail "the desktop shortcut is left"
[[ ! -e $games ]] || fail "C:\Games is left: $(find "$games")"
find "$WINEPREFIX/drive_c" | sort >"$work/files.after"
left=$(comm -13 "$work/files.before" "$work/files.after" | grep -v '/users/[^/]*/\(Temp\|AppData/Local/Temp\)' || true)
[[ -z $left ]] || fail "left behind: $left"
echo "removed: C:\Games too, nothing left"

# What is left in the prefix that was not there before (Wine's temporary
# files aside), and the entry's value NAME.
left_behind() {
  find "$WINEPREFIX/drive_c" | sort >"$work/files.after"
  comm -13 "$work/files.before" "$work/files.after" | grep -v '/users/[^/]*/\(Temp\|AppData/Local/Temp\)' || true
}
entry_value() { "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }

# 7. Into another folder, under a parent that was there before: the copy in
#    Program Files goes first; removing the new one leaves the parent.
pre="$WINEPREFIX/drive_c/PreExisting"
mkdir "$pre"
find "$WINEPREFIX/drive_c" | sort >"$work/files.before"
"$wine" "$setup" /S >"$work/setup7.log" 2>&1 || fail "the install into Program Files failed"
"$wineserver" -w
"$wine" "$setup" /S '/D=C:\PreExisting\Vortane' >"$work/setup7b.log" 2>&1 || fail "the install into C:\PreExisting\Vortane failed"
"$wineserver" -w
[[ ! -e $program_files ]] || fail "two copies: Program Files\Vortane is still there: $(ls "$program_files")"
[[ -f $pre/Vortane/vortane.exe ]] || fail "not installed into C:\PreExisting\Vortane"
[[ $(entry_value InstallLocation) == 'C:\PreExisting\Vortane' ]] || fail "the entry names $(entry_value InstallLocation)"
[[ $(entry_value CreatedFolder) == 'C:\PreExisting\Vortane' ]] || fail "the entry records $(entry_value CreatedFolder) as made"
targets=$({ strings -a "$shortcut" && strings -a -el "$shortcut"; } | grep -i '^[a-z]:\\.*\.exe$' | sort -u) || true
[[ ${targets%%$'\n'*} == 'C:\PreExisting\Vortane\vortane.exe' ]] || fail "the shortcut names ${targets%%$'\n'*}"
# Removed as the entry says.
quiet=$(entry_value QuietUninstallString)
[[ $quiet == '"C:\PreExisting\Vortane\uninstall.exe" /S' ]] || fail "the entry removes with $quiet"
"$wine" 'C:\PreExisting\Vortane\uninstall.exe' /S >"$work/uninstall7.log" 2>&1 || fail "the removal failed"
"$wineserver" -w
[[ -d $pre ]] || fail "removing Vortane took C:\PreExisting, which was there before"
! "$wine" reg query "$key" >/dev/null 2>&1 || fail "the entry under installed programs is left"
left=$(left_behind)
[[ -z $left ]] || fail "left behind: $left"
echo "into C:\PreExisting\Vortane: one copy, one entry; removed, C:\PreExisting stays"
rmdir "$pre"

# 8. An older version over a newer one: a silent install refuses with code
#    2 and changes nothing, unless /DOWNGRADE says so.
find "$WINEPREFIX/drive_c" | sort >"$work/files.before"
"$wine" "$setup" /S >"$work/setup8.log" 2>&1 || fail "the install failed"
"$wineserver" -w
"$wine" reg add "$key" /v DisplayVersion /d 99.0.0 /f >/dev/null 2>&1 || fail "reg add"
sums() { (cd "$program_files" && md5sum ./* | sort); }
sums >"$work/sums.before"
code=0
"$wine" "$setup" /S >"$work/setup8b.log" 2>&1 || code=$?
"$wineserver" -w
((code == 2)) || fail "a silent downgrade ended with $code, not 2"
sums | cmp -s - "$work/sums.before" || fail "the refused downgrade changed the files"
[[ $(entry_value DisplayVersion) == 99.0.0 ]] || fail "the refused downgrade changed the entry to $(entry_value DisplayVersion)"
"$wine" "$setup" /S /DOWNGRADE >"$work/setup8c.log" 2>&1 || fail "a downgrade with /DOWNGRADE failed"
"$wineserver" -w
[[ $(entry_value DisplayVersion) == "$version" ]] || fail "with /DOWNGRADE the entry says $(entry_value DisplayVersion)"
"$wine" "C:\\Program Files\\Vortane\\uninstall.exe" /S >"$work/uninstall8.log" 2>&1 || fail "the removal failed"
"$wineserver" -w
left=$(left_behind)
[[ -z $left ]] || fail "left behind: $left"
echo "downgrade: refused silently with code 2, done with /DOWNGRADE"
echo "8 passed, 0 failed"
