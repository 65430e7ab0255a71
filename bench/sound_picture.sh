#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sound with its picture: the game in a real window (Xvfb), ROLLS rolls of
# five dice, each scored in a box of its own, watched and heard from
# outside by bench_sound_picture: how far each rattle step, knock and score
# beep starts from the picture it belongs to (the cup's frame, the die in
# its slot, the number on the sheet). The sound is what the device put
# out: SDL's disk driver writing into a FIFO, or with --pulse a PulseAudio
# server of the benchmark's own whose null sink's monitor parec captures.
# --load keeps every core busy meanwhile (LOAD_FACTOR times as many busy
# loops as cores; 1 unless set). The bar: 10 ms (median) and 20 ms at
# worst, either way. SOUND_PICTURE_EVENTS=FILE keeps what the watcher saw
# and heard there (bench_sound_picture --events).
#   bench/sound_picture.sh [--pulse] [--load] BUILD_FOLDER [ROLLS]
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../tests/window/lib.sh
source "$here/../tests/window/lib.sh"
# shellcheck source=../tests/window/rolls.sh
source "$here/../tests/window/rolls.sh"
pulse="" load=""
while [[ ${1:-} == --* ]]; do
  case $1 in
  --pulse) pulse=1 ;;
  --load) load=1 ;;
  *)
    echo "usage: $0 [--pulse] [--load] BUILD_FOLDER [ROLLS]" >&2
    exit 2
    ;;
  esac
  shift
done
build=$(cd "$1" && pwd)
rolls=${2:-5}
((rolls <= 10)) || fail "at most 10 rolls, one box each"
tool=$build/bench_sound_picture
[[ -x $tool ]] || fail "$tool is missing"

sound=(--disk "$work/speaker.fifo")
if [[ -n $pulse ]]; then
  command -v pulseaudio >/dev/null && command -v parec >/dev/null || fail "pulseaudio and parec are missing"
  # A sink at the game's own rate and format, so that the samples reach the
  # monitor as they were (no resampling: silence stays exact zeros).
  mkdir -p "$work/pulse"
  XDG_RUNTIME_DIR="$work/pulse" HOME="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --load="module-null-sink sink_name=bench rate=48000 channels=1 format=s16le" \
    --load="module-native-protocol-unix socket=$work/pulse/socket auth-anonymous=1" >"$work/pulse.log" 2>&1 &
  helper_pids+=($!)
  for _ in $(seq 100); do [[ -S "$work/pulse/socket" ]] && break; sleep 0.1; done
  [[ -S "$work/pulse/socket" ]] || fail "pulseaudio did not start: $(cat "$work/pulse.log")"
  game_prefix=(env SDL_AUDIODRIVER=pulseaudio PULSE_SERVER="unix:$work/pulse/socket")
  sound=(--capture)
else
  # The game opens the FIFO as its audio device comes; a reader holds it
  # open until the watcher reads it (what comes before waits in the pipe).
  mkfifo "$work/speaker.fifo"
  exec 4<>"$work/speaker.fifo"
  game_prefix=(env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.fifo")
fi
start_game "$build"
close_about

loads=()
if [[ -n $load ]]; then
  loops=$(($(nproc) * ${LOAD_FACTOR:-1}))
  busy_cores "$loops" "$((loops - 1))"
fi

# The cup's left end (the hand rests on its right), the dice row with the
# strip above it, and player 1's digits on the sheet.
read -ra cup < <(window_rect 256 0 20 40)
read -ra row < <(window_rect 32 0 217 28)
read -ra box < <(window_rect 110 37 24 162)
# The instruments look and listen ahead of the load (the least niceness
# the system allows them): a watcher kept from the CPU would date what it
# saw late.
watch=(nice -n -20 "$tool" "${sound[@]}" --for $((rolls * 20000)) --cup "${cup[@]}" --row "${row[@]}"
  --box "${box[@]}" ${SOUND_PICTURE_EVENTS:+--events} "$window")
if [[ -n $pulse ]]; then
  nice -n -20 parec --server="unix:$work/pulse/socket" -d bench.monitor --raw --format=s16le --rate=48000 \
    --channels=1 --latency-msec=1 2>/dev/null | "${watch[@]}" >"$work/offsets.txt" 2>/dev/null &
else
  "${watch[@]}" >"$work/offsets.txt" 2>"${SOUND_PICTURE_EVENTS:-/dev/null}" &
fi
watcher=$!
sleep 1
score_rows=(41 50 59 68 77 86 122 131 140 149)
for roll in $(seq "$rolls"); do
  click 277 15
  eventually "the five dice did not roll out (roll $roll)" dice_on_table 1 2 3 4 5
  loads+=("$(cut -d' ' -f1 /proc/loadavg)")
  score_roll "${score_rows[$((roll - 1))]}"
  hand_back
done
sleep 0.5
pkill -TERM -P "$watcher" 2>/dev/null || true
kill -TERM "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done

field() { sed -n "s/^$1=//p" "$work/offsets.txt"; }
[[ -n $(field all_median_ms) ]] || fail "the sounds could not be paired with their pictures: $(cat "$work/offsets.txt")"
echo "sound with its picture ($([[ -n $pulse ]] && echo "PulseAudio null sink" || echo "SDL's disk driver")," \
  "$rolls rolls$([[ -n $load ]] && echo ", every core busy")): median $(field all_median_ms) ms," \
  "worst $(field all_worst_ms) ms (bar 10 and 20); rattle steps $(field rattle_steps) (median $(field rattle_median_ms)," \
  "worst $(field rattle_worst_ms)), knocks $(field knocks) ($(field knock_median_ms), $(field knock_worst_ms))," \
  "beeps $(field beeps) ($(field beep_median_ms), $(field beep_worst_ms)), unpaired $(field unpaired);" \
  "$(field grabs_per_s) looks a second$([[ -z $pulse ]] && echo ", the driver's period $(field period_ms) ms");" \
  "load ${loads[*]}"
