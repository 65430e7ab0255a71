#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build's rolls as a player under Wine sees them (Xvfb): the
# first roll of a session and the next must each show at least 100 of
# their 120 slide steps as new pictures of the dice row and 12 of their 16
# shake frames as new pictures of the cup. When a count falls short while
# the cores the test may use were too busy for it to mean anything
# (judgeable in tests/window/rolls.sh) the test says so and plays the
# session once more; twice so, and it is skipped (77).
#   wine_rolls_test.sh ZIP | BUILD_FOLDER  TIMING_FOLDER
# (TIMING_FOLDER: the native build that drew the data files and wrote the
# game's pace, timing.sh.)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../window/lib.sh"
source "$here/../window/rolls.sh"
source "$here/../window/wine.sh"

windows_folder "$1"
read_roll_timing "${2:?usage: wine_rolls_test.sh ZIP|BUILD_FOLDER TIMING_FOLDER}"
folder=$windows_folder
# window_grab, built here for this machine: the build beside the zip is
# for Windows.
c++ -O2 -I "$here/../.." -o "$work/window_grab" "$here/../window/grab.cpp" -lX11 -lXext || fail "window_grab does not build"
# The prefix of the run of the Windows tests, or one of this test's own.
start_wine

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
