#!/usr/bin/env bash
# A roll of five dice as the player sees it: 120 slide steps of 15 ms, each
# a new picture of the dice row. At least 100 of them must reach the
# window, not just the dice at rest.
#   roll_pictures_test.sh BUILD_FOLDER
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_game "$1"
close_about

move 277 15 # onto the cup, so that the moving hand is not part of the roll
sleep 0.5
# The dice row and the strip above it, from die 1's slot to the cup's
# mouth; the cup and the hand lie to the right of it.
(
  sleep 0.3
  xdotool click 1
) &
clicker=$!
game_waited=$(runqueue_wait_ms "$game_pid") xvfb_waited=$(runqueue_wait_ms "$xvfb_pid")
grab roll --for 12000 --until-quiet 3000 32 0 217 28
game_waited=$(($(runqueue_wait_ms "$game_pid") - game_waited))
xvfb_waited=$(($(runqueue_wait_ms "$xvfb_pid") - xvfb_waited))
wait "$clicker"
eventually "the five dice did not roll out" dice_on_table 1 2 3 4 5
pictures=$(field roll changes) # new pictures, after the one before the roll
gap=$(field roll longest_gap_ms)
echo "new pictures of the dice row during the roll: $pictures ($(field roll grabs) grabs in $(field roll elapsed_ms) ms," \
  "at most $gap ms apart; first change at $(field roll first_change_ms) ms, last at $(field roll last_change_ms) ms;" \
  "the game waited $game_waited ms for a CPU, the X server $xvfb_waited ms)"
if ((pictures < 100)); then
  # A picture shows for one slide step, 15 ms, and the 120 steps leave some
  # 8 pictures to spare over 100 at 60 presentations a second: a grabber
  # that looked away longer than a step, or a game and X server kept from
  # the CPU for more than those 8 steps together (120 ms; counted over the
  # whole grab, not only the roll), may have missed them. Short of that the
  # pictures were not there.
  if above "$gap" 15 || ((game_waited + xvfb_waited > 120)); then
    cannot_judge "$pictures pictures, but the machine held up the grabber, the game or the X server"
  fi
  check_failed "only $pictures different pictures of the dice row reached the window during a roll of five dice" \
    "(its 120 slide steps should show as at least 100)"
fi
finish
