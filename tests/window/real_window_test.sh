#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the built game in a real X window, as a person would: starts it
# under Xvfb, clicks with xdotool, and checks screenshots and the exit code.
#   real_window_test.sh BUILD_FOLDER [COMMAND...]
# COMMAND starts the game (default ./vortane in BUILD_FOLDER; the Windows
# build's test passes Wine and vortane.exe).
set -euo pipefail

build=$(cd "$1" && pwd)
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_display
shift
start_game "$build" "$@"
echo "window $window: ${width} x ${height}"

eventually "the About panel is not shown" about_shown
cp "$work/now.png" "$work/about.png"
click 10 190 # closes the About panel
eventually "the About panel did not close" slot_empty 1
hand_back
click 277 15 # the cup: five dice roll out (2.6 s)
eventually "the five dice did not roll out" dice_on_table 1 2 3 4 5
hand_back
click 40 20 # die 1 back into the cup (0.5 s)
eventually "die 1 did not go back into the cup" slot_empty 1
dice_on_table 2 3 4 5 || fail "the other dice moved"
hand_back
click 277 15 # rolls die 1 again
eventually "die 1 did not roll out again" dice_on_table 1
hand_back
click 150 176 # records Chance in player 1's column; the turn passes
eventually "no digits in player 1's colour on the Chance row" digits_in_colour 4 110 173
eventually "the dice did not leave the table after the turn" slot_empty 3

click 277 158 # the Exit button
eventually "the exit panel is not shown" about_shown
click 150 100 3 # right button: leave
expect_exit 0
echo "1 passed, 0 failed"
