#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The cup's rattle on a loaded machine: the game in a real window (Xvfb)
# with SDL's disk audio driver, which writes the samples the device plays
# to a file, while busy loops keep twice as many CPUs busy as the machine
# has (or LOAD_FACTOR times). ROLLS rolls of five dice, each scored in its
# own box; then bench_tone_capture measures every rattle and knock of the
# capture to the sample. The bar: every rattle's 16 steps 40 ms apart.
#   bench/sound_load.sh BUILD_FOLDER [ROLLS]
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/window/lib.sh
source "$here/../tests/window/lib.sh"
# shellcheck source=../tests/window/rolls.sh
source "$here/../tests/window/rolls.sh"
build=$(cd "$1" && pwd)
rolls=${2:-10}
((rolls <= 10)) || fail "at most 10 rolls, one box each"
[[ -x $build/bench_tone_capture ]] || fail "$build/bench_tone_capture is missing"

capture=$work/speaker.raw
game_prefix=(env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$capture")
start_game "$build"
close_about

# The load: busy loops, ended with the run. The rolls begin once the load
# average has risen to the loops' number (or after two minutes).
loops=$(($(nproc) * ${LOAD_FACTOR:-2}))
busy_cores "$loops" "$loops"
loads=()

# The six upper boxes and four of the lower: one box a roll.
score_rows=(41 50 59 68 77 86 122 131 140 149)
for roll in $(seq "$rolls"); do
  click 277 15
  eventually "the five dice did not roll out (roll $roll)" dice_on_table 1 2 3 4 5
  loads+=("$(cut -d' ' -f1 /proc/loadavg)")
  score_roll "${score_rows[$((roll - 1))]}"
done
for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
helper_pids=()

status=0
"$build/bench_tone_capture" "$capture" || status=$?
echo "sound under load ($rolls rolls, $(nproc) cores): load average ${loads[*]}"
((status != 2)) || fail "the capture could not be measured"
exit "$status"
