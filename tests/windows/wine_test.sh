#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build under Wine, in a display of its own (Xvfb):
#   1. started from another folder, as Explorer may start it, it finds the
#      data files beside vortane.exe and plays the real-window test (About
#      panel, a roll, a die back and out, a score, the exit panel, code 0);
#   2. alone in a folder, it shows "Can't open picture file for reading",
#      waits for a key and ends with code 3;
#   3. with only the picture file beside it, started from another folder, it
#      names the shape file, and a click ends it with code 3;
#   4. it plays a whole turn with the keyboard alone (the keyboard test).
#   wine_test.sh ZIP            the zip as a player gets it, unpacked here
#   wine_test.sh BUILD_FOLDER   or a cross build's folder
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
game_pid=""
xvfb_pid=""
wineserver=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  # Only the server of this run's own prefix.
  [[ -n "$wineserver" && ${WINEPREFIX:-} == "$work/prefix" ]] && "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if [[ $1 == *.zip ]]; then
  [[ -f $1 ]] || fail "no $1"
  mkdir "$work/unpacked"
  (cd "$work/unpacked" && unzip -q "$1")
  unpacked=("$work"/unpacked/*/)
  build=${unpacked[0]%/}
  [[ -f $build/README.txt ]] || fail "no README.txt in the zip"
else
  build=$(cd "$1" && pwd)
fi

# shellcheck source=../window/wine.sh
source "$here/../window/wine.sh"
find_wine

# A fresh Wine prefix for this run only, without the Mono and Gecko installers.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# wineboot returns before the prefix is set up; the server ends when it is.
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
"$wineserver" -w

# 1. From another folder.
mkdir "$work/elsewhere"
"$here/../window/real_window_test.sh" "$build" env -C "$work/elsewhere" "$wine" "$build/vortane.exe" ||
  fail "the real-window test under Wine"
"$here/../window/keyboard_turn_test.sh" "$build" "$wine" "$build/vortane.exe" ||
  fail "the keyboard test under Wine"
"$here/../window/keys_of_places_test.sh" "$build" "$wine" "$build/vortane.exe" ||
  fail "the keys of places under Wine"

# 2. Without its data files.
mkdir "$work/alone"
cp "$build/vortane.exe" "$work/alone/"
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
(cd "$work/alone" && SDL_AUDIODRIVER=dummy exec "$wine" vortane.exe) >"$work/alone.out" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Vortane( - |$)' | head -1) || fail "no window without the data files"
for _ in $(seq 50); do grep -q "Can't open picture file for reading" "$work/alone.out" && break; sleep 0.1; done
grep -q "Can't open picture file for reading" "$work/alone.out" || fail "no message: $(cat "$work/alone.out")"
kill -0 "$game_pid" 2>/dev/null || fail "it did not wait for a key"
# Wine may replace the window the search found first (X's BadWindow for a
# key sent to it): look again and press again until the game ends.
for _ in $(seq 40); do
  kill -0 "$game_pid" 2>/dev/null || break
  window=$(xdotool search --name '^Vortane( - |$)' 2>/dev/null | tail -1) || true
  [[ -n $window ]] && { xdotool windowfocus --sync "$window" 2>/dev/null || true; }
  xdotool key space 2>/dev/null || true
  sleep 0.25
done
code=0
wait "$game_pid" || code=$?
game_pid=""
[[ $code -eq 3 ]] || fail "exit code $code without the data files, not 3"

# 3. The shape file missing beside it, started from another folder.
mkdir "$work/half"
cp "$build/vortane.exe" "$build/VORTANE2.VGA" "$work/half/"
(cd "$work/elsewhere" && SDL_AUDIODRIVER=dummy exec "$wine" "$work/half/vortane.exe") >"$work/half.out" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Vortane( - |$)' | head -1) || fail "no window without the shape file"
for _ in $(seq 50); do grep -q "Can't open shape file for reading" "$work/half.out" && break; sleep 0.1; done
grep -q "Can't open shape file for reading" "$work/half.out" || fail "not the shape file named: $(cat "$work/half.out")"
# Clicks made before the message are not its end: click until it ends.
for _ in $(seq 40); do
  kill -0 "$game_pid" 2>/dev/null || break
  xdotool mousemove --window "$window" 100 100 click 1 2>/dev/null || true
  sleep 0.25
done
code=0
wait "$game_pid" || code=$?
game_pid=""
[[ $code -eq 3 ]] || fail "exit code $code without the shape file, not 3"
echo "4 passed, 0 failed"
