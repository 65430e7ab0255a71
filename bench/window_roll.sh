#!/usr/bin/env bash
# A roll of five dice as it reaches a real window (Xvfb, the default window
# of 960 x 720), watched from outside by window_grab: how many of its 120
# slide steps show as new pictures of the dice row; how long the roll lasts,
# from the cup's first shake frame to the hand's return on the cup once the
# last die has knocked; the CPU of the whole game process meanwhile, and its
# peak resident memory.
#   bench/window_roll.sh BUILD_FOLDER [ROLLS]
# shellcheck source=../tests/window/lib.sh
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
  # The cup (43 x 36, shaking 4 pixels down) with the hand on it, and the
  # dice row with the strip above it. Part 1 is the dice row alone, part 2
  # the cup's left end, part 3 both but not the hand: its first change is
  # the roll's first picture, not the press of the click, which hides the
  # hand 40 ms before the roll starts.
  grab "roll$roll" --for 15000 --until-quiet 3500 --cpu-of "$game_pid" --part $(window_rect 32 0 217 28) \
    --part $(window_rect 256 0 20 40) --part $(window_rect 32 0 244 40) 32 0 267 40
  wait "$clicker"
  peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
  first=$(field "roll$roll" part3_first_change_ms) last=$(field "roll$roll" last_change_ms)
  ((first >= 0)) || fail "roll $roll never showed in the window"
  duration=$((last - first))
  durations+=("$duration")
  cpu=$(field "roll$roll" part3_first_change_to_last_cpu_ms)
  awk -v r="$roll" -v p="$(field "roll$roll" part1_changes)" -v s="$(field "roll$roll" part2_changes)" \
    -v d="$duration" -v n="$nominal_ms" -v c="$cpu" -v g="$(field "roll$roll" grabs)" \
    -v e="$(field "roll$roll" elapsed_ms)" -v m="$peak_kib" 'BEGIN {
    f = "roll %d: %d new pictures of the dice row (of 120 slide steps), %d of the cup (16 shake frames);"
    f = f " %d ms from the first picture of the roll to the return of the hand (nominal %d ms, ratio %.4f);"
    f = f " game process CPU %d ms, %.0f%% of one core; peak resident %.1f MiB; %d grabs in %d ms\n"
    printf f, r, p, s, d, n, d / n, c, (d > 0 ? 100 * c / d : 0), m / 1024, g, e
  }'
  click 150 "${score_rows[$(((roll - 1) % ${#score_rows[@]}))]}" # the turn passes
  eventually "the turn did not pass after scoring roll $roll" slots_empty 1 2 3 4 5
done
sorted=($(printf '%s\n' "${durations[@]}" | sort -n))
median=${sorted[$((${#sorted[@]} / 2))]}
awk -v d="$median" -v n="$nominal_ms" -v w="$width" -v h="$height" 'BEGIN {
  printf "window roll (%d x %d): median %d ms from its first picture to the return of the hand, nominal %d ms, ratio %.4f\n", w, h, d, n, d / n
}'
