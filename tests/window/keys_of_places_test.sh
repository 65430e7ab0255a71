#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A turn of the keys that name a place, in a real window, the mouse left
# aside: R rolls the five dice, 1 sends die 1 back into the cup, R rolls it
# out again, Tab takes the hand to the first open box (Aces) without a
# click and Return scores there; F1 opens the help page. K shows the keys
# card and Return closes it; A, N and Q open About, the player count and
# the exit panel, N counts there and Escape closes it on a new game, and
# Escape on the exit panel leaves with 0. The window's title is the
# game's name alone. A key that clicks waits until the hand is back after
# the dice moved: like the mouse's, its click goes nowhere before.
#   keys_of_places_test.sh BUILD_FOLDER [COMMAND...]
# COMMAND starts the game (default ./vortane in BUILD_FOLDER; under Wine,
# Wine and vortane.exe).
source "$(dirname "$0")/lib.sh"
start_display "" # no window manager
xdotool mousemove 1599 1199 # the X pointer well away from the window, where it moves nothing
start_game "$@"
eventually "the About panel is not shown" about_shown
xdotool windowfocus --sync "$window" # keys go where the focus is

title=$(xdotool getwindowname "$window")
[[ $title == Vortane ]] || check_failed "the window's title is not the game's name alone: $title"

# A key held as long as a person holds one. A press and its release that
# both fall while the game is busy (the About call's 60 ms of tones, right
# as its panel shows) are not seen, as on the designed machine: xdotool's
# own key lasts a millisecond.
press() {
  xdotool keydown "$1"
  sleep 0.08
  xdotool keyup "$1"
}

press Return
eventually "Return did not close the About panel" slot_empty 1
press r
eventually "R did not roll the dice" dice_on_table 1 2 3 4 5
press 1
eventually "1 did not send die 1 back into the cup" slot_empty 1
dice_on_table 2 3 4 5 || fail "1 moved other dice"
hand_back "the hand did not come back after die 1 went into the cup"
press r
eventually "R did not roll die 1 out again" dice_on_table 1
press Tab
sleep 0.5 # the hand is on Aces now, and nothing was clicked
shot now
digits_in_colour 4 110 38 && fail "Tab scored"
dice_on_table 1 2 3 4 5 || fail "Tab moved the dice"
press Return
eventually "Tab then Return scored nothing in Aces, the first open box" digits_in_colour 4 110 38
eventually "the dice did not leave the table after the turn" slots_empty 1 2 3 4 5
hand_back "the hand did not come back after the turn"

# The next turn: Shift+Tab from off the sheet goes to the last open box
# (Chance), F1 is the Help button (the score preview once the dice are out).
press r
eventually "R did not roll the dice of the second turn" dice_on_table 1 2 3 4 5
hand_back "the hand did not come back after the roll"
press shift+Tab
press Return
eventually "Shift+Tab then Return scored nothing in Chance, the last open box" digits_in_colour 4 110 173
eventually "the dice did not leave the table after the second turn" slots_empty 1 2 3 4 5
press F1
eventually "F1 did not open the general help page" text_page_shown
press Return
eventually "Return did not close the help page" table_shown

# The keys card: the foot of its band of keys is the panels' darkest navy,
# where the sheet's titles are light paper.
card_shown() { above 0.3 "$(brightness now 20 152 80 2)"; }
card_gone() { ! card_shown; }
# The player-count panel: its die where the About panel has its dark band.
count_panel_shown() { above "$(brightness now 151 90 17 14)" 0.45; }
hand_back "the hand did not come back after the help page"
press k
eventually "K did not show the keys card" card_shown
press Return
eventually "Return did not close the keys card" card_gone
hand_back "the hand did not come back after the keys card"
press a
eventually "A did not open the About panel" about_shown
press Return
eventually "Return did not close the About panel" table_shown
hand_back "the hand did not come back after the About panel"
press n
eventually "N did not open the player count" count_panel_shown
press n
press Escape
about_not_count() { about_shown && ! count_panel_shown; }
eventually "Escape did not close the player count on a new game" about_not_count
press Return
eventually "Return did not close the new game's About panel" table_shown
hand_back "the hand did not come back after the new game's About panel"
press q
eventually "Q did not open the exit panel" about_shown
press Escape
expect_exit 0
finish
