#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The same turns played with the mouse and with the keys alone, in a real
# window (Xvfb), watched from outside by window_grab: roll the five dice,
# send die 1 back, roll it out, score in the first open box. By mouse each
# step is a move and a click (xdotool, at once); by keys it is R, 1, R,
# Tab and Return. A step lasts from its input to the window's last change
# before the picture stays still; a turn is the sum of its steps. Turns
# alternate between the two ways in one game, so that both meet the same
# machine. Prints each turn and the ratio of the keys' median turn to the
# mouse's (the bar: at most 1.3).
#   bench/window_keys.sh BUILD_FOLDER [TURNS_EACH_WAY]
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/window/lib.sh
source "$here/../tests/window/lib.sh"
build=$(cd "$1" && pwd)
turns=${2:-3}
((turns >= 1 && 2 * turns <= 13)) || fail "from 1 to 6 turns each way: a sheet has 13 boxes"

start_display "" # no window manager
xdotool mousemove 1599 1199
start_game "$build"
eventually "the About panel is not shown" about_shown
xdotool windowfocus --sync "$window"
xdotool key Return
eventually "Return did not close the About panel" slot_empty 1
grabber=$build/window_grab

# The input comes this long after the watch starts, so that the watch sees
# the first change.
lead_ms=150
step_ms=0
# One step: INPUT... (an xdotool command line) then the window until it has
# been still for 600 ms; step_ms is from the input to its last change.
step() {
  local sender
  (
    sleep "$(awk -v l=$lead_ms 'BEGIN { print l / 1000 }')"
    xdotool "$@"
  ) &
  sender=$!
  # shellcheck disable=SC2046
  "$grabber" --for 12000 --until-quiet 600 --every 4 "$window" $(window_rect 0 0 320 200) >"$work/step.txt" ||
    fail "window_grab failed: $(cat "$work/step.txt")"
  wait "$sender"
  local last
  last=$(field step last_change_ms)
  ((last >= 0)) || fail "nothing changed in the window after: $*"
  step_ms=$((last - lead_ms))
  ((step_ms > 0)) || step_ms=0
}

# The first open box of player 1 in sheet order: the turn's number.
box_rows=(41 50 59 68 77 86 122 131 140 149 158 167 176)
turn_ms=0
mouse_turn() { # box
  local x y sum=0
  read -r x y < <(at 277 15)
  step mousemove --window "$window" "$x" "$y" click 1
  sum=$((sum + step_ms))
  read -r x y < <(at 40 20)
  step mousemove --window "$window" "$x" "$y" click 1
  sum=$((sum + step_ms))
  read -r x y < <(at 277 15)
  step mousemove --window "$window" "$x" "$y" click 1
  sum=$((sum + step_ms))
  read -r x y < <(at 121 "${box_rows[$1]}")
  step mousemove --window "$window" "$x" "$y" click 1
  sum=$((sum + step_ms))
  turn_ms=$sum
}
keys_turn() {
  local sum=0
  for key in r 1 r Tab Return; do
    step key "$key"
    sum=$((sum + step_ms))
  done
  turn_ms=$sum
}

mouse_ms=() keys_ms=()
box=0
for turn in $(seq "$turns"); do
  mouse_turn "$box"
  eventually "the mouse's turn $turn did not pass" slots_empty 1 2 3 4 5
  mouse_ms+=("$turn_ms")
  box=$((box + 1))
  keys_turn
  eventually "the keys' turn $turn did not pass" slots_empty 1 2 3 4 5
  keys_ms+=("$turn_ms")
  box=$((box + 1))
  echo "turn $turn: mouse ${mouse_ms[-1]} ms, keys ${keys_ms[-1]} ms (load $(cut -d' ' -f1 /proc/loadavg))"
done
# Every box scored is in player 1's colour: the keys scored where the mouse would.
shot now
for ((b = 0; b < box; b++)); do
  digits_in_colour 4 110 $((box_rows[b] - 3)) || fail "box $b of the sheet was not scored"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
m=$(median "${mouse_ms[@]}") k=$(median "${keys_ms[@]}")
awk -v m="$m" -v k="$k" -v n="$turns" -v l="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  printf "window keys: median turn by mouse %d ms, by keys %d ms (%d turns each way), ratio %.3f (bar 1.3; load %s)\n", m, k, n, k / m, l
}'
