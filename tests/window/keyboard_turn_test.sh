#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A whole turn played with the keyboard alone, in a real window: Return
# closes the About panel, holding Right glides the hand to the right, the
# arrows take it to the cup, a die and a score row, Space clicks there,
# and Escape on the exit panel leaves with exit code 0. Where the hand is
# is read from the window: it is the only thing drawn in pure white.
#   keyboard_turn_test.sh BUILD_FOLDER [COMMAND...]
# COMMAND starts the game (default ./vortane in BUILD_FOLDER; under Wine,
# Wine and vortane.exe).
source "$(dirname "$0")/lib.sh"
start_display "" # no window manager
xdotool mousemove 1599 1199 # the X pointer well away from the window, where it moves nothing
start_game "$@"
eventually "the About panel is not shown" about_shown
# Keys go where the focus is: XTest's key events, as from a keyboard.
xdotool windowfocus --sync "$window"

# The game pixel of the hand's top-left corner (hand_x, hand_y): the white
# of the hand starts one pixel right of and below it.
hand_at() {
  shot hand
  local box
  box=$(convert "$work/hand.png" -fill black +opaque white -format '%[fx:mean>0] %@' info: 2>/dev/null)
  [[ $box == 1\ * ]] || return 1
  local x y
  IFS='+' read -r _ x y <<<"${box#1 }"
  hand_x=$(((x - left) * 320 / image_w - 1)) hand_y=$(((y - top) * 200 / image_h - 1))
}

# Moves the hand by about `distance` game pixels: a tap of the arrow key per
# pixel when close, else a hold as long as the glide needs for three
# quarters of the way (1 pixel at once, none more until 0.2 s, then 40 px/s
# speeding up to 600 px/s at 0.8 s), leaving the rest to the next look.
nudge() { # key distance
  local key=$1 distance=$2
  if ((distance <= 24)); then
    local taps=()
    for _ in $(seq "$distance"); do taps+=("$key"); done
    xdotool key --delay 30 "${taps[@]}"
  else
    local hold_s
    hold_s=$(awk -v d="$distance" 'BEGIN {
      d = 0.75 * d
      if (d <= 193) print 0.2 + (-40 + sqrt(1600 + 4 * 466.67 * (d - 1))) / (2 * 466.67)
      else print 0.8 + (d - 193) / 600 }')
    xdotool keydown "$key" sleep "$hold_s" keyup "$key"
  fi
}

# The hand onto game pixel (x, y) with the arrow keys alone.
hand_to() { # x y
  for _ in $(seq 40); do
    sleep 0.2 # the click wait draws the hand at its next read
    holds_soon hand_at || fail "the hand is not drawn on the table" # hidden while dice move
    local dx=$(($1 - hand_x)) dy=$(($2 - hand_y))
    ((dx == 0 && dy == 0)) && return 0
    ((dx > 0)) && nudge Right "$dx"
    ((dx < 0)) && nudge Left $((-dx))
    ((dy > 0)) && nudge Down "$dy"
    ((dy < 0)) && nudge Up $((-dy))
  done
  fail "the arrow keys did not take the hand to ($1, $2); it is at ($hand_x, $hand_y)"
}

press() { xdotool key "$1"; } # down and up at once, as a tap of a finger

press Return
eventually "Return did not close the About panel" slot_empty 1
holds_soon hand_at || fail "no hand on the table after the About panel"
start_x=$hand_x start_y=$hand_y
echo "the hand starts at ($start_x, $start_y)"

xdotool keydown Right sleep 0.6 keyup Right
sleep 0.3
hand_at || fail "the hand is not drawn after Right was held"
echo "after Right held 0.6 s: ($hand_x, $hand_y)"
((hand_x >= start_x + 30 && hand_y == start_y)) ||
  check_failed "holding Right for 0.6 s took the hand from ($start_x, $start_y) to ($hand_x, $hand_y)," \
    "not 30 pixels or more to the right"

hand_to 277 15 # the cup: five dice roll out
press space
eventually "Space on the cup did not roll the dice" dice_on_table 1 2 3 4 5
hand_to 40 20 # die 1 back into the cup
press space
eventually "Space on die 1 did not send it back into the cup" slot_empty 1
dice_on_table 2 3 4 5 || fail "the other dice moved"
hand_to 277 15 # rolls die 1 again
press Return
eventually "Return on the cup did not roll die 1 again" dice_on_table 1
hand_to 150 176 # Chance in player 1's column; the turn passes
press space
eventually "no digits in player 1's colour on the Chance row" digits_in_colour 4 110 173
eventually "the dice did not leave the table after the turn" slot_empty 3

hand_to 277 158 # the Exit button
press space
eventually "the exit panel is not shown" about_shown
press Escape
expect_exit 0
finish
