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
grab roll --for 12000 --until-quiet 3000 32 0 217 28
wait "$clicker"
eventually "the five dice did not roll out" dice_on_table 1 2 3 4 5
pictures=$(field roll changes) # new pictures, after the one before the roll
echo "new pictures of the dice row during the roll: $pictures ($(field roll grabs) grabs in $(field roll elapsed_ms) ms;" \
  "first change at $(field roll first_change_ms) ms, last at $(field roll last_change_ms) ms)"
((pictures >= 100)) ||
  check_failed "only $pictures different pictures of the dice row reached the window during a roll of five dice" \
    "(its 120 slide steps should show as at least 100)"
finish
