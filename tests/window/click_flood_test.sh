#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A flood of clicks on the cup - ten thousand, as fast as xdotool can send
# them - is a flood of clicks, not a stall: the first one rolls the dice,
# the others fall during the roll or on an empty cup, and the game answers
# the next click at once. (How long the roll lasts under the flood, and the
# CPU the flood costs, bench/flood.sh measures.)
#   click_flood_test.sh BUILD_FOLDER
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
start_game "$1"
close_about

move 277 15 # the cup
xdotool click --repeat 10000 --delay 0 1
move 310 100 # the hand off the dice, where it would hide them
eventually "the dice did not roll out under a flood of clicks on the cup: the game lost every click of it" \
  dice_on_table 1 2 3 4 5
click 40 20 # die 1 back into the cup
move 310 100
eventually "die 1 did not go back into the cup after the flood" slot_empty 1
finish
