#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Under a click-to-focus window manager: the click that brings the window
# back to the front counts, and full screen fills the screen with clicks
# still landing where they are aimed.
#   focus_click_test.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_display openbox
start_game "$build"

eventually "the About panel is not shown" about_shown
click 10 190
eventually "the About panel did not close" slot_empty 1

# Another program takes the focus; one click on the cup brings the game
# back and rolls.
xmessage -geometry 200x80+1000+900 "another program" &
other=$!
other_window=$(timeout 10 xdotool search --sync --class Xmessage | head -1) || fail "no other window"
xdotool windowactivate --sync "$other_window"
[[ $(xdotool getactivewindow) != "$window" ]] || fail "the game kept the focus"
click 277 15
eventually "the click that brought the window to the front was lost" dice_on_table 1 2 3 4 5
kill "$other"

xdotool key --window "$window" F11
for _ in $(seq 40); do
  geometry
  [[ "$width x $height" == "1600 x 1200" ]] && break
  sleep 0.25
done
[[ "$width x $height" == "1600 x 1200" ]] || fail "full screen gave $width x $height"
sleep 0.5
click 277 158 # the Exit button
eventually "the exit panel is not shown in full screen" about_shown
click 150 100 3
expect_exit 0
echo "1 passed, 0 failed"
