#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The black bars beside the picture, in a window not shaped 4:3, are no part
# of the table: a click on them does nothing. Over the bar above the cup it
# does not roll the dice; on the bar left of the box titles it does not open
# a help page.
#   black_bars_test.sh BUILD_FOLDER
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_game "$1"
close_about

# Tall: the picture 960 x 720 between bars 140 high above and below.
resize_window 960 1000
move 310 100
sleep 1
read -r wx _ < <(at 277 15)
xdotool mousemove --window "$window" "$wx" $((top / 2)) click 1 # on the bar, straight above the cup
move 310 100
stays "a click on the black bar above the cup rolled the dice" slots_empty 1 2 3 4 5
click 277 15 # the cup itself
eventually "a click on the cup did not roll the dice in a window of 960 x 1000" dice_on_table 1 2 3 4 5

# Wide: the picture between bars 160 wide left and right.
resize_window 1280 720
move 310 100
sleep 1
read -r _ wy < <(at 30 41)
xdotool mousemove --window "$window" $((left / 2)) "$wy" click 1 # on the bar, level with the Aces title
move 310 100
stays "a click on the black bar left of the Aces title opened a help page" table_shown
shot now
text_page_shown && click 310 100 # closes it
eventually "the help page did not close" table_shown
click 30 41 # the Aces title itself
eventually "a click on the Aces title did not open its help page in a window of 1280 x 720" text_page_shown
finish
