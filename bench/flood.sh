#!/usr/bin/env bash
# A roll under a flood of clicks: with the hand on the cup, xdotool sends
# CLICKS clicks as fast as the X server takes them (the first one rolls,
# the others fall during the roll or after it, when the cup is empty and a
# click on it does nothing). Watched from outside by window_grab as in
# window_roll.sh: how long the roll lasts from its first picture to the
# hand's return (nominal 2 590 ms), how many slide steps show, and the CPU
# of the whole game process during the roll and during the rest of the
# flood; then the CPU of the same flood on the wood beside the buttons,
# where a click does nothing.
#   bench/flood.sh BUILD_FOLDER [CLICKS] [ROLLS]   (default 10 000 clicks, 3 rolls)
# shellcheck source-path=SCRIPTDIR source=../tests/window/lib.sh
source "$(cd "$(dirname "$0")" && pwd)/../tests/window/lib.sh"
clicks=${2:-10000}
rolls=${3:-3}
nominal_ms=2590
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "flood: $tool is missing (scripts/ensure-deps.sh window); skipped"; exit 0; }
done
start_game "$1"
close_about
run_ns() { cat /proc/"$game_pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
now_ns() { date +%s%N; }

echo "Flood: $clicks clicks on the cup as fast as X takes them (load average $(cut -d' ' -f1-3 /proc/loadavg))"
score_rows=(176 41 50 59 68 77)
durations=()
for roll in $(seq "$rolls"); do
  move 277 15
  sleep 0.7
  (
    sleep 0.3
    xdotool click --repeat "$clicks" --delay 0 1
  ) &
  flooder=$!
  # shellcheck disable=SC2046 # each rectangle is four words
  grab "roll$roll" --for 30000 --until-quiet 9000 --cpu-of "$game_pid" --part $(window_rect 32 0 217 28) \
    --part $(window_rect 256 0 20 40) --part $(window_rect 32 0 244 40) 32 0 267 40
  # The rest of the flood, after the roll.
  cpu0=$(run_ns) wall0=$(now_ns)
  wait "$flooder"
  cpu1=$(run_ns) wall1=$(now_ns)
  first=$(field "roll$roll" part3_first_change_ms) last=$(field "roll$roll" last_change_ms)
  ((first >= 0)) || fail "roll $roll never showed in the window"
  duration=$((last - first))
  durations+=("$duration")
  awk -v r="$roll" -v p="$(field "roll$roll" part1_changes)" -v d="$duration" -v n="$nominal_ms" \
    -v c="$(field "roll$roll" part3_first_change_to_last_cpu_ms)" -v fc=$(((cpu1 - cpu0) / 1000000)) \
    -v fw=$(((wall1 - wall0) / 1000000)) 'BEGIN {
    f = "roll %d: %d ms (nominal %d ms, ratio %.4f), %d new pictures of the dice row;"
    f = f " game CPU %.0f%% of one core during the roll, %.1f%% during the %d ms of flood after it\n"
    printf f, r, d, n, d / n, p, (d > 0 ? 100 * c / d : 0), (fw > 0 ? 100 * fc / fw : 0), fw
  }'
  click 150 "${score_rows[$(((roll - 1) % ${#score_rows[@]}))]}" # the turn passes
  eventually "the turn did not pass after scoring roll $roll" slots_empty 1 2 3 4 5
done
move 310 100
sleep 0.5
cpu0=$(run_ns) wall0=$(now_ns)
xdotool click --repeat "$clicks" --delay 0 1
cpu1=$(run_ns) wall1=$(now_ns)
awk -v c=$(((cpu1 - cpu0) / 1000000)) -v w=$(((wall1 - wall0) / 1000000)) -v n="$clicks" 'BEGIN {
  printf "flood of %d clicks on the wood: %d ms, game CPU %.1f%% of one core\n", n, w, (w > 0 ? 100 * c / w : 0)
}'
mapfile -t sorted < <(printf '%s\n' "${durations[@]}" | sort -n)
median=${sorted[$((${#sorted[@]} / 2))]}
awk -v d="$median" -v n="$nominal_ms" -v c="$clicks" 'BEGIN {
  printf "flood of %d clicks: median roll %d ms, nominal %d ms, ratio %.4f\n", c, d, n, d / n
}'
