#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The game in a real window, heard through a real Speech Dispatcher
# (speechd.sh) and played by keys: the window's title is "Vortane"; V says
# so as it turns speech on; after R a line names the five faces that the
# screen shows, in slot order, and D names them again; Tab takes the hand
# to Aces and says what it would score, and Return scores there, said
# with the points that the dice on the screen give Aces; Q and Escape
# leave with 0.
#   speech_game_test.sh BUILD_FOLDER [COMMAND...]
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/speechd.sh"
start_speech_server
start_game "$@"
title=$(xdotool getwindowname "$window")
[[ $title == Vortane ]] || check_failed "the window's title is \"$title\""
speech_on
heard_soon "V said nothing" "Speech on\."
eventually "the About panel is not shown" about_shown
xdotool key Return
eventually "Return did not close the About panel" slot_empty 1
hand_back
xdotool key r
heard_soon "no roll heard" "Roll: [1-6](, [1-6]){4}\."
eventually "the five dice did not come out" dice_on_table 1 2 3 4 5
hand_back "the hand is not back after the roll"
roll=$(heard | grep -Eo "Roll: [1-6](, [1-6]){4}" | tail -1 | tr -dc '1-6 ')
read -r -a said <<<"$roll"
shown=$(faces_shown)
[[ ${said[*]} == "$shown" ]] || check_failed "the roll said ${said[*]}, the screen shows $shown"
xdotool key d
heard_soon "D did not name the dice" "Dice: ${said[0]}, ${said[1]}, ${said[2]}, ${said[3]}, ${said[4]}\."
aces=0
for face in "${said[@]}"; do ((face == 1)) && aces=$((aces + 1)); done
points="$aces points?"
xdotool key Tab
heard_soon "Tab did not say Aces with its points" "Aces, open, $points\."
xdotool key Return
heard_soon "Return did not say the score in Aces" "Player 1 scores $aces in Aces\."
hand_back "the hand is not back after the score"
xdotool key q
sleep 0.5
xdotool key Escape
expect_exit 0
finish
