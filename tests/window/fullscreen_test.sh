#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Full screen where no window manager can give it: the window stays as it
# is, and clicks land where the player aims. With manager-gone, a manager
# ran and was killed, and its name is left on the root window: a manager
# that has gone is none.
#   fullscreen_test.sh BUILD_FOLDER [manager-gone]
set -euo pipefail

build=$(cd "$1" && pwd)
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
if [[ ${2:-} == manager-gone ]]; then
  start_display openbox
  kill -KILL "$wm_pid"
  wait "$wm_pid" 2>/dev/null || true
  wm_pid=""
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox left no name on the root window"
else
  start_display # no window manager
fi
start_game "$build"

eventually "the About panel is not shown" about_shown
click 10 190
eventually "the About panel did not close" slot_empty 1
xdotool key --window "$window" F11
sleep 1
geometry
[[ "$width x $height" == "960 x 720" ]] || fail "the window became $width x $height"
shot now
# The cup and the Exit button are where they were.
above "$(brightness now 260 4 35 24)" 0.15 || fail "the cup is out of view"
above "$(brightness now 258 153 40 10)" 0.1 || fail "the Exit button is out of view"
click 277 15
eventually "the five dice did not roll out" dice_on_table 1 2 3 4 5
click 150 176 # CHANCE
eventually "no digits in player 1's colour on the Chance row" digits_in_colour 4 110 173
digits_in_colour 4 110 119 && fail "the click aimed at CHANCE scored 3 OF A KIND"
echo "1 passed, 0 failed"
