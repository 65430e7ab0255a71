#!/usr/bin/env bash
# Rolls in a window of 3840 x 2160 (on a screen of 4000 x 2400): the first
# roll after the About panel closes, its whole picture drawn at that size,
# and the first roll right after a resize. Each must show at least 100 of
# its 120 slide steps as new pictures of the dice row and 12 of its 16
# shake frames as new pictures of the cup. When the machine is too loaded
# for the counts to mean anything (see judgeable in rolls.sh) the test says
# so and plays the session once more; twice so, and it is skipped (77).
#   large_window_test.sh BUILD_FOLDER
screen_size=4000x2400
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/rolls.sh"
build_folder=$(cd "$1" && pwd)

session() { # sets verdicts; returns 1 when a count could not be judged
  start_game "$build_folder"
  eventually "the About panel is not shown" about_shown
  # Into the screen's corner first, so that all of it stays on the screen
  # where window_grab can see it.
  xdotool windowmove --sync "$window" 0 0
  resize_window 3840 2160
  eventually "the About panel is not shown at 3840 x 2160" about_shown
  close_about
  local judged=0
  watch_roll about
  roll_summary "the first roll after the About panel, 3840 x 2160"
  judge "the first roll after the About panel" || judged=1
  score_roll 176
  resize_window 3000 1800
  resize_window 3840 2160
  watch_roll resized
  roll_summary "the first roll right after a resize to 3840 x 2160"
  judge "the first roll right after a resize" || judged=1
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  return "$judged"
}

verdicts=()
judge() { # what
  if ! judgeable; then
    echo "could not judge $1: $unjudgeable"
    return 1
  fi
  ((row_pictures >= 100)) || verdicts+=("$1 showed $row_pictures pictures of the dice row (at least 100 of its 120 slide steps should show)")
  ((cup_pictures >= 12)) || verdicts+=("$1 showed $cup_pictures pictures of the cup (at least 12 of its 16 shake frames should show)")
  return 0
}

if ! session; then
  echo "the machine was too loaded to judge by; once more"
  verdicts=()
  if ! session; then
    echo "SKIPPED: the machine was too loaded to judge by, twice"
    exit 77
  fi
fi
for v in "${verdicts[@]}"; do check_failed "$v"; done
finish
