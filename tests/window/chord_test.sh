#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Both buttons pressed together are one click with both flags: on the table
# it counts as a left click, whichever button went down first; on the exit
# panel it leaves the program, with exit code 0.
#   chord_test.sh BUILD_FOLDER
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_game "$1"
close_about

chord() { # x y first_button second_button: both down within a millisecond, held 0.1 s
  read -r wx wy < <(at "$1" "$2")
  xdotool mousemove --window "$window" "$wx" "$wy" mousedown "$3" mousedown "$4" sleep 0.1 mouseup "$3" mouseup "$4"
}

chord 277 15 3 1 # on the cup, the right button first
move 310 100
eventually_or_report "a chord on the cup (right button down first) did not roll the dice: it was not taken for a left click" \
  dice_on_table 1 2 3 4 5

click 277 158 # the Exit button
eventually "the exit panel is not shown" about_shown
chord 150 100 1 3 # the left button first
wait_for_exit
case $game_exit in
running) check_failed "the game went on after a chord of both buttons on the exit panel (it only closed the panel)" ;;
0) ;;
*) check_failed "exit code $game_exit after a chord of both buttons on the exit panel: $(cat "$work/game.out")" ;;
esac
finish
