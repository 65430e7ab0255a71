#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Clicks made while the dice roll go nowhere: the roll blocks the game, and
# a click it did not see must not be played back after it. A click on die 1
# during the roll leaves die 1 on the table; a click on the Chance row
# during a roll scores nothing.
#   clicks_during_roll_test.sh BUILD_FOLDER
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_game "$1"
close_about

# What a loaded machine did to a roll: how late into it the click was
# sent, and how long the game and the X server waited for a CPU from its
# start. A click that the game only received after the roll counts, as it
# should, so a click played back on a machine that held things up is no
# verdict on the game.
roll_starts() {
  roll_start_ns=$(date +%s%N)
  roll_waits_ms=$(($(runqueue_wait_ms "$game_pid") + $(runqueue_wait_ms "$xvfb_pid")))
}
click_sent_ms() { echo $((($(date +%s%N) - roll_start_ns) / 1000000)); }
held_up_ms() { echo $(($(runqueue_wait_ms "$game_pid") + $(runqueue_wait_ms "$xvfb_pid") - roll_waits_ms)); }
# The checks after a roll failed: judged only when the machine kept up.
judge_roll() { # what
  ((${#failures[@]} > 0)) || return 0
  local held
  held=$(held_up_ms)
  if ((sent_ms > sent_limit_ms || held > 200)); then
    cannot_judge "$1: the click went out $sent_ms ms into the roll, and the game and the X server waited" \
      "$held ms for a CPU during it"
  fi
}

# The first roll (2.6 s); die 1 clicked half a second into it.
roll_starts
click 277 15
sleep 0.5
click 40 20
sent_ms=$(click_sent_ms) sent_limit_ms=2000
shot now
slot_empty 5 || cannot_judge "the click on die 1 came after the roll had ended"
move 310 100 # the hand off the dice, where it would hide them
eventually "the five dice did not roll out" dice_on_table 1 2 3 4 5
stays "die 1 went back into the cup after the roll: the click made during the roll was played back" die_on_table 1
judge_roll "the first roll"

# Die 2 back into the cup (0.5 s), then a roll of die 2 alone (1.1 s)
# with a click on the Chance row 0.3 s into it.
click 72 20
move 310 100
eventually "die 2 did not go back into the cup" slot_empty 2
hand_back "the hand did not come back after die 2 went into the cup" # the game waits for a click
roll_starts
click 277 15
sleep 0.3
click 150 176
sent_ms=$(click_sent_ms) sent_limit_ms=800
shot now
slot_empty 2 || cannot_judge "the click on the Chance row came after the roll had ended"
move 310 100
sleep 1.5 # the roll's end
eventually_or_report "dice 1 to 5 are not on the table after the roll of die 2 (the turn may have passed)" \
  dice_on_table 1 2 3 4 5
stays "a score appeared on the Chance row after the roll: the click made during the roll was played back" \
  eval '! digits_in_colour 4 110 173'
stays "the turn passed after the roll: the click on the Chance row made during the roll was played back" \
  dice_on_table 1 2 3 4 5
judge_roll "the roll of die 2"
finish
