#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Rolls under a Wayland compositor drawn by the CPU (weston with pixman),
# the game through SDL's Wayland driver: the first roll after the About
# panel and one after a turn has passed, each counted as on X11 (at least
# 100 of its 120 slide steps as new pictures of the dice row, 12 of its 16
# shake frames as new pictures of the cup), in weston's output window on
# the X display. When a count falls short while the cores the test may use
# were too busy for it to mean anything (judgeable in tests/window/rolls.sh)
# the test plays the session once more; twice so, and it is skipped (77).
#   wayland_rolls_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/rolls.sh"
build_folder=$(cd "$1" && pwd)
read_roll_timing "$build_folder"
command -v weston >/dev/null || fail "weston is missing (scripts/ensure-deps.sh window)"

session() { # returns 1 when a count could not be judged
  start_weston 960x720
  start_game "$build_folder"
  close_about
  local judged=0
  watch_roll first
  roll_summary "the first roll under weston"
  judge_roll "the first roll under weston" || judged=1
  score_roll 176
  watch_roll second
  roll_summary "the roll after a turn under weston"
  judge_roll "the roll after a turn under weston" || judged=1
  end_game
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
  rm -rf "$work/wayland"
  return "$judged"
}

judged_sessions session
finish
