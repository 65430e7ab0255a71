#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The hand follows the mouse over the score sheet without ever vanishing:
# while the pointer circles over the sheet, no picture of the sheet without
# the hand may reach the window, however fast the window is looked at.
#   hand_always_drawn_test.sh BUILD_FOLDER
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# On a machine busy with other work: the game shares one processor with a
# busy loop, so that the system can stop it at any moment, between hiding
# the hand and drawing it again too.
cpu=$(($(nproc) - 1))
game_prefix=(taskset -c "$cpu")
taskset -c "$cpu" bash -c 'while :; do :; done' &
helper_pids+=($!)
start_game "$1"
close_about

# The players' columns of the sheet, which nothing draws on while the
# pointer only moves.
sheet=(110 60 120 126)
move 310 100 # the hand on the wood right of the buttons, off the sheet
sleep 1
grab bare --save "$work/bare.ppm" "${sheet[@]}"

# A circle of radius 35 around (160, 115), about once a second, for ten
# seconds: one xdotool, so that the pointer moves at an even pace.
read -r -a moves < <(awk -v w="$window" -v l="$left" -v t="$top" -v iw="$image_w" -v ih="$image_h" 'BEGIN {
  for (s = 0; s < 800; s++) {
    x = int(160 + 35 * cos(s * 6.2831853 / 80)); y = int(115 + 35 * sin(s * 6.2831853 / 80))
    printf "mousemove --window %s %d %d sleep 0.0125 ", w, l + int((2 * x + 1) * iw / 640), t + int((2 * y + 1) * ih / 400)
  }
  print ""
}')
xdotool "${moves[@]}" &
mover=$!
grab circling --for 8000 --reference "$work/bare.ppm" "${sheet[@]}"
wait "$mover"

bare=$(field circling like_reference_after_unlike)
echo "grabs of the sheet: $(field circling grabs), of which with the hand: $(field circling unlike_reference)," \
  "without it after the hand came: $bare; pictures seen: $(field circling pictures)"
(($(field circling unlike_reference) > 0)) || fail "the hand never showed over the sheet while the mouse circled there"
((bare == 0)) || check_failed "$bare of $(field circling grabs) looks at the window showed the sheet without the hand" \
  "while the mouse circled over it"
finish
