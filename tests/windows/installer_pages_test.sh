#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer under Wine as a player meets it, in a display of
# its own with a window manager, driven with the keyboard through xdotool;
# each page names itself in the window's title ("Vortane 1.0.0 Setup:
# Licence"), which is how the test knows where it is:
#   1. through the pages (welcome, licence, folder, progress, finish) with
#      the finish page's choices as they stand: the game is installed, it
#      starts ("Run Vortane") and the desktop shortcut is there;
#   2. while the game runs, a silent install and a silent removal refuse
#      (exit code 2) and leave the game's files as they were;
#   3. through the pages again, over the running game: the installer asks
#      to close Vortane first; with the game closed, Retry upgrades in
#      place (no folder page: the folder is the installed one's);
#   4. the removal through its pages leaves nothing behind.
#   installer_pages_test.sh SETUP.exe VERSION
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
version=$2

# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"
# shellcheck source=../window/wine.sh
source "$here/../window/wine.sh"
[[ -f $setup ]] || fail "no $setup"
start_display openbox
export WINEPREFIX=$work/prefix
start_wine
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
find "$WINEPREFIX/drive_c" | sort >"$work/files.before"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vortane'
folder="$WINEPREFIX/drive_c/Program Files/Vortane"
desktop="$WINEPREFIX/drive_c/users/Public/Desktop/Vortane.lnk"
setup_title="Vortane $version Setup"

# The window whose whole title matches $1 (an extended regular expression:
# the game's title goes on to list its keys), within a minute, in
# $page_window.
wait_window() { # title what
  page_window=$(timeout 60 xdotool search --sync --name "^$1\$" 2>/dev/null | head -1) || fail "$2: no window '$1'"
}
# The installer's window shows page $1 (its title), within a minute.
wait_page() { # title
  local name=""
  for _ in $(seq 600); do
    name=$(xdotool getwindowname "$installer_window" 2>/dev/null || true)
    [[ $name == "$1" ]] && return
    sleep 0.1
  done
  fail "the installer did not come to '$1' (its title: '$name')"
}
# Return on the focused window: the page's default button.
press_return() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  sleep 0.3
  xdotool key --clearmodifiers Return
}
game_running() { xdotool search --name '^Vortane( - |$)' >/dev/null 2>&1; }
end_game() {
  "$wine" taskkill /F /IM vortane.exe >/dev/null 2>&1 || true
  for _ in $(seq 100); do game_running || return 0; sleep 0.1; done
  fail "the game did not end"
}
# The files of the installed folder with their contents' sums.
sums() { (cd "$folder" && sha256sum ./*) }

# 1. Through the pages.
"$wine" "$setup" >"$work/setup1.log" 2>&1 &
helper_pids+=($!)
wait_window "$setup_title: Welcome" "the welcome page"
installer_window=$page_window
press_return "$installer_window"
wait_page "$setup_title: Licence"
press_return "$installer_window"
wait_page "$setup_title: Folder"
press_return "$installer_window"
wait_page "$setup_title: Finished"
[[ -f $folder/vortane.exe && -f $folder/COPYING.txt && -f $folder/NOTICES.txt ]] || fail "not installed: $(ls "$folder" 2>&1)"
press_return "$installer_window"
# "Run Vortane": the game's own window.
wait_window "Vortane( - .*)?" "Run Vortane"
[[ -f $desktop ]] || fail "no desktop shortcut after the finish page"
echo "pages: welcome, licence, folder, finished; the game runs; the desktop shortcut"

# 2. While it runs, silently: refused, the files as they were.
sums >"$work/sums.before"
code=0
"$wine" "$setup" /S >"$work/setup2.log" 2>&1 || code=$?
((code == 2)) || fail "a silent install over the running game ended with $code, not 2"
# Run in place (_?=), the uninstaller's exit code is its own, not that of
# the copy of itself that it would start from the temporary folder.
code=0
# _?= must stand unquoted at the end of the command line: through a batch
# file, which gives cmd the line as it is written.
printf '"C:\\Program Files\\Vortane\\uninstall.exe" /S _?=C:\\Program Files\\Vortane\r\nexit /b %%errorlevel%%\r\n' \
  >"$work/remove.bat"
"$wine" cmd /c "Z:${work//\//\\}\\remove.bat" >"$work/uninstall2.log" 2>&1 || code=$?
game_running || fail "the game is no longer running"
sums | cmp -s - "$work/sums.before" || fail "the refused install or removal changed the files: $(sums | diff - "$work/sums.before")"
((code == 2)) || fail "a silent removal of the running game ended with $code, not 2: $(cat "$work/uninstall2.log")"
"$wine" reg query "$key" >/dev/null 2>&1 || fail "the refused removal took the entry"
echo "running: the silent install and removal refuse, code 2"

# 3. Through the pages over the running game: close it first, then Retry.
"$wine" "$setup" >"$work/setup3.log" 2>&1 &
helper_pids+=($!)
wait_window "$setup_title: Welcome" "the upgrade's welcome page"
installer_window=$page_window
press_return "$installer_window"
wait_page "$setup_title: Licence"
press_return "$installer_window"
# No folder page: the upgrade goes where Vortane is.
wait_window "$setup_title" "the request to close Vortane"
message=$page_window
end_game
press_return "$message"
wait_page "$setup_title: Finished"
[[ ! -e "$WINEPREFIX/drive_c/Program Files/Vortane/Vortane" ]] || fail "a second copy inside the first"
press_return "$installer_window"
wait_window "Vortane( - .*)?" "Run Vortane after the upgrade"
end_game
echo "upgrade: close Vortane first, Retry, installed in place"

# 4. The removal through its pages.
"$wine" "C:\\Program Files\\Vortane\\uninstall.exe" >"$work/uninstall4.log" 2>&1 &
helper_pids+=($!)
wait_window "Vortane $version Uninstall: Remove" "the removal's page"
installer_window=$page_window
press_return "$installer_window"
# The last page's Close button.
for _ in $(seq 600); do [[ -e $folder/uninstall.exe ]] || break; sleep 0.1; done
sleep 1
xdotool search --name "^Vortane $version Uninstall" >/dev/null 2>&1 && press_return "$installer_window"
"$wineserver" -w
! "$wine" reg query "$key" >/dev/null 2>&1 || fail "the entry under installed programs is left"
[[ ! -e $desktop ]] || fail "the desktop shortcut is left"
find "$WINEPREFIX/drive_c" | sort >"$work/files.after"
left=$(comm -13 "$work/files.before" "$work/files.after" | grep -v '/users/[^/]*/\(Temp\|AppData/Local/Temp\)' || true)
[[ -z $left ]] || fail "left behind: $left"
echo "removed: nothing left"
finish
