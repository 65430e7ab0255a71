# shellcheck shell=bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The hand at once: with the mouse still, the hand must be in the window
# within 250 ms after the About panel, the exit panel (left click), the
# general help, a box's help page and the score preview close. Sourced
# after lib.sh by hand_at_once_test.sh and, for the Windows build under
# Wine, by tests/windows/wine_hand_test.sh; call hand_at_once_checks once
# the game's window is up.
# shellcheck disable=SC2154 # lib.sh sets $work, $window, $grabber

# Where the pointer rests and clicks each page closed: the wood between the
# sheet and the buttons, below the panels, in no region of the click loop,
# so that the closing click does nothing more.
spot=(240 185 16 15)
hand_bar_ms=250

# Starts watching the spot, then clicks with the pointer where it is;
# hand_closing_check NAME later judges the pictures seen.
# The click's time on the watch's clock: the watch started its run length
# before it ended (a little later than it did, so that the time from the
# click to the hand is, if anything, overstated).
watch_closing_click() { # name
  mkdir "$work/frames-$1"
  grab "watch-$1" --for 1500 --frames "$work/frames-$1" "${spot[@]}" &
  local watcher=$! clicked ended
  sleep 0.3
  clicked=$(date +%s%3N)
  xdotool click 1
  wait "$watcher"
  ended=$(date +%s%3N)
  awk -v c="$clicked" -v e="$ended" -v run="$(field "watch-$1" elapsed_ms)" \
    'BEGIN { printf "%d\n", c - (e - run) }' >"$work/click-$1"
}

# The time from the click to the first picture of the spot with the hand
# (the picture saved in $work/hand.ppm), or "never".
hand_closing_check() { # name what
  local frame index=0 seen=never
  for frame in "$work/frames-$1"/*.ppm; do
    if cmp -s "$frame" "$work/hand.ppm"; then
      seen=$(sed -n "$((index + 1))p" "$work/frames-$1/times.txt" | awk '{ printf "%d", $1 + 0.5 }')
      break
    fi
    index=$((index + 1))
  done
  if [[ $seen == never ]]; then
    check_failed "the hand did not come back within 1.2 s after $2 closed, the mouse still"
    return
  fi
  local after=$((seen - $(cat "$work/click-$1")))
  echo "$2: the hand $after ms after the click"
  ((after <= hand_bar_ms)) || check_failed "the hand came $after ms after $2 closed (the bar: $hand_bar_ms ms)"
}

# The pointer onto the spot while a page is up, then still a while: the
# game sleeps in its wait as it does when nobody touches the mouse.
rest_on_spot() {
  move "${spot[0]}" "${spot[1]}"
  sleep 1.2
}

hand_at_once_checks() {
  eventually "the About panel is not shown" about_shown
  rest_on_spot
  watch_closing_click about
  eventually "the About panel did not close" slot_empty 1
  # The table with the hand on the spot, the mouse still: the picture each
  # close must bring back.
  sleep 1
  grab hand --save "$work/hand.ppm" "${spot[@]}"
  move 300 190
  sleep 1
  grab bare --save "$work/bare.ppm" "${spot[@]}"
  ! cmp -s "$work/hand.ppm" "$work/bare.ppm" || fail "no hand on the spot while the mouse rested there"
  hand_closing_check about "the About panel"

  click 277 158 # the Exit button
  eventually "the exit panel is not shown" about_shown
  rest_on_spot
  watch_closing_click exit
  hand_closing_check exit "the exit panel"

  click 277 128 # HELP with the dice in the cup: the general help
  eventually "the general help is not shown" text_page_shown
  rest_on_spot
  watch_closing_click help
  hand_closing_check help "the general help"

  click 20 176 # the title of the Chance row: its help page
  eventually "the Chance help page is not shown" text_page_shown
  rest_on_spot
  watch_closing_click page
  hand_closing_check page "a box's help page"

  click 277 15 # the cup: the five dice roll out
  eventually "the five dice did not roll out" dice_on_table 1 2 3 4 5
  click 277 128 # HELP with every die out: the score preview
  sleep 0.5
  rest_on_spot
  watch_closing_click preview
  hand_closing_check preview "the score preview"
}
