#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The mouse moved over other windows while the game waits, its window shown
# or unmapped (what a window manager does to a minimised window): nothing of
# it is for the game, which must not be woken for it. Counted from outside:
# the times the game's main thread ran while the pointer made some 2 000
# relative moves, as a mouse's reports, far from the window.
#   pointer_elsewhere_test.sh BUILD_FOLDER
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_game "$1"
close_about
sleep 1 # the table, waiting for a click

# The times the main thread has been run on a processor so far.
runs() { awk '{ print $3 }' /proc/"$game_pid"/task/"$game_pid"/schedstat; }
far_moves 1000
# A waiting game runs about once a second for its own reasons; one woken by
# the moves ran hundreds of times.
woken_by_moves() { # state
  local before after start seconds
  before=$(runs)
  start=$(date +%s%N)
  xdotool "${moves[@]}"
  seconds=$((($(date +%s%N) - start) / 1000000000 + 1))
  after=$(runs)
  echo "$1: the main thread ran $((after - before)) times in about $seconds s of moves"
  ((after - before <= 10 * seconds)) || check_failed "the game was woken $((after - before)) times by a mouse moved over other windows ($1)"
}
woken_by_moves "the window shown"
xdotool windowunmap --sync "$window"
sleep 0.5
woken_by_moves "the window unmapped"
xdotool windowmap --sync "$window"
sleep 0.5
move 200 5
eventually_or_report "the hand did not follow the mouse back onto the window" hand_shown
finish
