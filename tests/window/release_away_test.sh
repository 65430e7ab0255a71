#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A button released while the window is away (minimised, hidden behind a
# switch of windows) never reaches the game. When the window comes back the
# game must not still wait for that release: the hand follows the mouse
# again, and the next click acts at once.
#   release_away_test.sh BUILD_FOLDER
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_game "$1"
close_about

hand_place=(200 5 16 16) # on the felt above the dice row
titles=(5 37 90 150)     # far from both places of the hand
move 310 100
sleep 1
grab bare_hand_place --save "$work/bare_hand_place.ppm" "${hand_place[@]}"
grab bare_titles --save "$work/bare_titles.ppm" "${titles[@]}"

xdotool mousedown 1 # on the wood right of the buttons, where a click does nothing
sleep 0.5
# What a window manager does to a minimised window; the X server ends the
# button's grab, and the release goes elsewhere.
xdotool windowunmap --sync "$window"
xdotool mouseup 1
sleep 0.5
xdotool windowmap --sync "$window"
sleep 0.5
move "${hand_place[0]}" "${hand_place[1]}"

hand_follows() { shows bare_titles "${titles[@]}" && ! shows bare_hand_place "${hand_place[@]}"; }
stuck="the hand does not follow the mouse after the window came back: the game still waits for the release made"
eventually_or_report "$stuck while it was away" hand_follows
click 277 15 # the cup
eventually_or_report "the first click on the cup after the window came back did not roll the dice" \
  dice_on_table 1 2 3 4 5
finish
