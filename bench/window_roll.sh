#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Rolls of five dice as they reach a real window (Xvfb, a screen of
# 4000 x 2400), watched from outside by window_grab: how many of the 120
# slide steps show as new pictures of the dice row and how many of the 16
# shake frames as new pictures of the cup; how long the roll lasts, from
# its first picture to the hand's return on the cup once the last die has
# knocked; the CPU of the whole game process meanwhile, and its peak
# resident memory. The first roll comes right after the About panel and,
# with --size, right after the window was resized.
#   bench/window_roll.sh [--size WIDTHxHEIGHT] [--wine ZIP|FOLDER] [--speech] [--wayland] BUILD_FOLDER [ROLLS]
# --wine plays the Windows build under Wine (window_grab still comes from
# BUILD_FOLDER); --speech turns speech on (V) with a Speech Dispatcher of
# the benchmark's own at SPEECHD_ADDRESS (tests/window/speechd.sh);
# --wayland plays the game through SDL's Wayland driver under weston (its
# pixman renderer, the kiosk shell), whose output window on the X display
# is watched, of --size (960 x 720 unless told).
here=$(cd "$(dirname "$0")" && pwd)
# lib.sh runs this script again as a child with the arguments it sees, so
# it is sourced before the options are taken off them.
# shellcheck disable=SC2034 # read by start_display in lib.sh
screen_size=4000x2400
# shellcheck source=../tests/window/lib.sh
source "$here/../tests/window/lib.sh"
# shellcheck source=../tests/window/rolls.sh
source "$here/../tests/window/rolls.sh"
# shellcheck source=../tests/window/wine.sh
source "$here/../tests/window/wine.sh"
# shellcheck source=../tests/window/speechd.sh
source "$here/../tests/window/speechd.sh"
size="" windows="" speech="" wayland=""
while [[ ${1:-} == --* ]]; do
  case $1 in
  --size) size=$2 ;;
  --wine) windows=$2 ;;
  --speech) speech=on ;;
  --wayland) wayland=1 ;;
  *)
    echo "usage: $0 [--size WIDTHxHEIGHT] [--wine ZIP|FOLDER] [--speech] [--wayland] BUILD_FOLDER [ROLLS]" >&2
    exit 2
    ;;
  esac
  [[ $1 == --speech || $1 == --wayland ]] && shift || shift 2
done
build=$(cd "$1" && pwd)
rolls=${2:-3}
read_roll_timing "$build"
# shellcheck disable=SC2154 # timing.sh's, read by read_roll_timing
nominal_ms=$roll_nominal_ms

game=()
where="Linux"
if [[ -n $windows ]]; then
  windows_folder "$windows"
  start_wine
  game=("$wine" "$windows_folder/vortane.exe")
  where="Windows build under Wine"
fi
if [[ -n $wayland ]]; then
  start_weston "${size:-960x720}"
  where="Wayland under weston"
  size=""
fi
[[ -n $speech ]] && start_speech_server && where+=", speech on"
start_game "$build" "${game[@]}"
grabber=$build/window_grab
[[ -n $speech ]] && speech_on
close_about
if [[ -n $size ]]; then
  xdotool windowmove --sync "$window" 0 0
  resize_window "${size%x*}" "${size#*x}"
fi

# Where each roll's score goes, so that the next turn can roll five dice.
score_rows=(176 41 50 59 68 77)
durations=()
for roll in $(seq "$rolls"); do
  watch_roll "roll$roll"
  durations+=("$roll_ms")
  peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status")
  awk -v r="$roll" -v p="$row_pictures" -v s="$cup_pictures" -v d="$roll_ms" -v n="$nominal_ms" \
    -v c="$roll_cpu_ms" -v st="$slide_steps" -v sf="$shake_frames" -v g="$grabs_per_s" -v m="$peak_kib" -v l="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    f = "roll %d: %d new pictures of the dice row (of %d slide steps), %d of the cup (%d shake frames);"
    f = f " %d ms from the first picture of the roll to the return of the hand (nominal %d ms, ratio %.4f);"
    f = f " game process CPU %d ms, %.1f%% of one core; peak resident %.1f MiB; %d grabs a second; load %s\n"
    printf f, r, p, st, s, sf, d, n, d / n, c, (d > 0 ? 100 * c / d : 0), m / 1024, g, l
  }'
  score_roll "${score_rows[$(((roll - 1) % ${#score_rows[@]}))]}" # the turn passes
done
# That speech went out all the while: what the server heard of the rolls.
if [[ -n $speech ]]; then
  echo "speech: the server heard $(heard | grep -o 'Roll:' | wc -l) rolls said, the last \"$(heard | grep -Eo 'Roll: [^.]*\.' | tail -1)\""
fi
mapfile -t sorted < <(printf '%s\n' "${durations[@]}" | sort -n)
median=${sorted[$((${#sorted[@]} / 2))]}
awk -v d="$median" -v n="$nominal_ms" -v w="$width" -v h="$height" -v where="$where" \
  -v l="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  printf "window roll (%s, %d x %d): median %d ms from its first picture to the return of the hand, nominal %d ms, ratio %.4f (load %s)\n", where, w, h, d, n, d / n, l
}'
