#!/usr/bin/env bash
# The Windows build's rolls as a player under Wine sees them (Xvfb): the
# first roll of a session and the next must each show at least 100 of
# their 120 slide steps as new pictures of the dice row and 12 of their 16
# shake frames as new pictures of the cup. When the machine is too loaded
# for the counts to mean anything (judgeable in tests/window/rolls.sh) the
# test says so and plays the session once more; twice so, and it is
# skipped (77).
#   wine_rolls_test.sh ZIP | BUILD_FOLDER
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../window/lib.sh"
source "$here/../window/rolls.sh"

if [[ $1 == *.zip ]]; then
  [[ -f $1 ]] || fail "no $1"
  zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  mkdir "$work/unpacked"
  (cd "$work/unpacked" && unzip -q "$zip")
  unpacked=("$work"/unpacked/*/)
  folder=${unpacked[0]}
  folder=${folder%/}
else
  folder=$(cd "$1" && pwd)
fi
# window_grab, built here for this machine: the build beside the zip is
# for Windows.
c++ -O2 -o "$work/window_grab" "$here/../window/grab.cpp" -lX11 -lXext || fail "window_grab does not build"

# Debian's Wine keeps its 64-bit loader off PATH.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine) || fail "no Wine"
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix of the run of the Windows tests, or one of this test's own.
if [[ -z ${WINEPREFIX:-} || ! -d $WINEPREFIX ]]; then
  export WINEPREFIX=$work/prefix
  # Its server ends before the folder goes.
  trap '"$wineserver" -k 2>/dev/null || true; cleanup' EXIT
  "$wine" wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
  "$wineserver" -w
fi


session() { # returns 1 when a count could not be judged
  local judged=0
  start_game "$folder" "$wine" "$folder/vortane.exe"
  grabber=$work/window_grab
  echo "window $window: $width x $height"
  close_about
  watch_roll first
  roll_summary "the first roll of the session under Wine"
  judge_roll "the first roll under Wine" || judged=1
  score_roll 176
  watch_roll second
  roll_summary "the second roll under Wine"
  judge_roll "the second roll under Wine" || judged=1
  end_game
  return "$judged"
}

judged_sessions session
finish
