#!/usr/bin/env bash
# A roll of five dice as it reaches a real window (Xvfb, the default window
# of 960 x 720), watched from outside by window_grab: how many of its 120
# slide steps show as new pictures of the dice row, how long the roll lasts
# from the first change of the cup and the dice row to the last (the hand
# hides when the roll starts and comes back when it ends), the CPU of the
# whole game process meanwhile, and its peak resident memory.
#   bench/window_roll.sh BUILD_FOLDER [ROLLS]
source "$(cd "$(dirname "$0")" && pwd)/../tests/window/lib.sh"
rolls=${2:-3}
nominal_ms=2590 # 16 shake frames of 40 ms, 120 slide steps of 15 ms, five knocks of 30 ms
start_game "$1"
close_about

# Where each roll's score goes, so that the next turn can roll five dice.
score_rows=(176 41 50 59 68 77)
durations=()
for roll in $(seq "$rolls"); do
  move 277 15 # the hand on the cup, where the click leaves it
  sleep 0.7
  (
    sleep 0.3
    xdotool click 1
  ) &
  clicker=$!
  # The cup (43 x 36, shaking 4 pixels down) and the dice row with the strip
  # above it; the part is the dice row alone.
  grab "roll$roll" --for 15000 --until-quiet 3500 --part $(window_rect 32 0 217 28) --cpu-of "$game_pid" 32 0 267 40
  wait "$clicker"
  peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
  first=$(field "roll$roll" first_change_ms) last=$(field "roll$roll" last_change_ms)
  duration=$((last - first))
  durations+=("$duration")
  cpu=$(field "roll$roll" cpu_between_changes_ms)
  awk -v r="$roll" -v p="$(field "roll$roll" part_changes)" -v d="$duration" -v n="$nominal_ms" -v c="$cpu" \
    -v g="$(field "roll$roll" grabs)" -v e="$(field "roll$roll" elapsed_ms)" -v m="$peak_kib" 'BEGIN {
    f = "roll %d: %d new pictures of the dice row (of 120 slide steps); %d ms from first to last change"
    f = f " (nominal %d ms, ratio %.4f); game process CPU %d ms, %.0f%% of one core; peak resident %.1f MiB;"
    printf f " %d grabs in %d ms\n", r, p, d, n, d / n, c, (d > 0 ? 100 * c / d : 0), m / 1024, g, e
  }'
  click 150 "${score_rows[$(((roll - 1) % ${#score_rows[@]}))]}" # the turn passes
  eventually "the turn did not pass after scoring roll $roll" slots_empty 1 2 3 4 5
done
sorted=($(printf '%s\n' "${durations[@]}" | sort -n))
median=${sorted[$((${#sorted[@]} / 2))]}
awk -v d="$median" -v n="$nominal_ms" -v w="$width" -v h="$height" 'BEGIN {
  printf "window roll (%d x %d): median %d ms from first to last change, nominal %d ms, ratio %.4f\n", w, h, d, n, d / n
}'
