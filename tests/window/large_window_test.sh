#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Rolls in a window of 3840 x 2160 (on a screen of 4000 x 2400): the first
# roll after the About panel closes, its whole picture drawn at that size,
# and the first roll right after a resize. Each must show at least 100 of
# its 120 slide steps as new pictures of the dice row and 12 of its 16
# shake frames as new pictures of the cup. When a count falls short while
# the cores the test may use were too busy for it to mean anything
# (judgeable in tests/window/rolls.sh) the test says so and plays the
# session once more; twice so, and it is skipped (77).
#   large_window_test.sh BUILD_FOLDER
# shellcheck disable=SC2034 # read by start_display in lib.sh
screen_size=4000x2400
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/rolls.sh"
build_folder=$(cd "$1" && pwd)
read_roll_timing "$build_folder"

session() { # returns 1 when a count could not be judged
  start_game "$build_folder"
  eventually "the About panel is not shown" about_shown
  # Into the screen's corner first, so that all of it stays on the screen
  # where window_grab can see it.
  xdotool windowmove --sync "$window" 0 0
  resize_window 3840 2160
  eventually "the About panel is not shown at 3840 x 2160" about_shown
  close_about
  local judged=0
  watch_roll about
  roll_summary "the first roll after the About panel, 3840 x 2160"
  judge_roll "the first roll after the About panel" || judged=1
  score_roll 176
  resize_window 3000 1800
  resize_window 3840 2160
  watch_roll resized
  roll_summary "the first roll right after a resize to 3840 x 2160"
  judge_roll "the first roll right after a resize" || judged=1
  end_game
  return "$judged"
}

judged_sessions session
finish
