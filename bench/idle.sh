#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's CPU while nobody touches it, and how soon it ends when asked:
# the built game in a real X window under Xvfb, measured from outside as
# the whole process's run time (every thread, from /proc/PID/task/*/schedstat).
#   bench/idle.sh [--wine ZIP|FOLDER] [--speech] BUILD_FOLDER [SECONDS]
# (default 20 s a state; IDLE_SECONDS too)
# States: the About panel, the table waiting for a click, the exit panel,
# the window unmapped over the table (what a window manager does to a
# minimised window), and unmapped after the exit panel was closed with a
# left click on the sheet's lower left, with other clients on the display
# (xeyes, xclock and a zenity dialog, when installed): once beside the box
# titles, over the table, and once on the last box's title, where the
# closing click opens that box's help page as every click on a title does.
# Then over that page, mapped and unmapped, with the pointer moving over
# the screen's far corner at about a gaming mouse's report rate (some 800
# moves a second): a game that took the pointer's raw motion, which SDL
# asks for on the whole screen, would wake for every move.
# Each with SDL's dummy audio and with a real audio device: a PulseAudio
# server of the benchmark's own with a null sink, which consumes the sound
# at the pace of a sound card (when pulseaudio is installed). Then the time
# from the exit panel's right button release to the end of the process,
# and from the window manager's close (Alt+F4 under openbox, when it is
# installed) to the end, ten times each; both figures include xdotool
# sending the input, whose own time is printed beside them.
# --speech measures them with speech on (V, at each start) and a Speech
# Dispatcher of the benchmark's own at SPEECHD_ADDRESS
# (tests/window/speechd.sh).
# --wine measures the states of the Windows build under Wine instead (SDL's
# dummy audio), the game and Wine's server for its prefix each, then the
# exit as above. IDLE_NO_MANAGER=1 runs without openbox (the Windows
# build's end once waited for a window manager that never answered).
set -euo pipefail

for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "idle: $tool is missing (scripts/ensure-deps.sh window); skipped"; exit 0; }
done
bench=$(cd "$(dirname "$0")" && pwd)
# lib.sh runs this script again as a child with the arguments it sees, so
# it is sourced before the options are taken off them.
# shellcheck source-path=SCRIPTDIR source=../tests/window/lib.sh
source "$bench/../tests/window/lib.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/window/wine.sh
source "$bench/../tests/window/wine.sh"
# shellcheck source-path=SCRIPTDIR source=../tests/window/speechd.sh
source "$bench/../tests/window/speechd.sh"
windows="" speech=""
if [[ ${1:-} == --wine ]]; then
  windows=$2
  shift 2
fi
if [[ ${1:-} == --speech ]]; then
  speech=on
  shift
fi
build=$(cd "$1" && pwd)
seconds=${2:-${IDLE_SECONDS:-20}}
manager=""
[[ -z ${IDLE_NO_MANAGER:-} ]] && command -v openbox >/dev/null && manager=openbox
start_display $manager
if [[ -n $manager ]] && ! kill -0 "$wm_pid" 2>/dev/null; then
  echo "idle: openbox did not start ($(cat "$work/wm.log")); measured without a window manager"
  manager=""
fi
# Other clients on the display, as on a desktop: a GTK one among them.
for client in xeyes xclock "zenity --info --text=idle"; do
  if command -v "${client%% *}" >/dev/null; then
    $client >/dev/null 2>&1 &
    helper_pids+=($!)
  fi
done

# The run time of every thread of a process so far, in nanoseconds.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
now_ns() { date +%s%N; }
# The share of one core that the game used over the next $seconds; under
# Wine, and then that of Wine's server.
measure() {
  local pids=("$game_pid") cpu0=() cpu1=() wall0 wall1 i
  [[ -n $server_pid ]] && pids+=("$server_pid")
  for i in "${!pids[@]}"; do cpu0[i]=$(run_ns "${pids[i]}"); done
  wall0=$(now_ns)
  sleep "$seconds"
  for i in "${!pids[@]}"; do cpu1[i]=$(run_ns "${pids[i]}"); done
  wall1=$(now_ns)
  for i in "${!pids[@]}"; do
    awk -v c=$((cpu1[i] - cpu0[i])) -v w=$((wall1 - wall0)) 'BEGIN { printf "%.3f ", 100 * c / w }'
  done
}
stop_game() {
  if [[ -n "$game_pid" ]]; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  game_pid=""
}
exit_button() { click 277 158; }

# The audio of each run: SDL's dummy driver, or the PulseAudio server.
audio_env() { # dummy|pulse
  case $1 in
  dummy | wine) game_prefix=(env SDL_AUDIODRIVER=dummy) ;;
  pulse) game_prefix=(env SDL_AUDIODRIVER=pulseaudio PULSE_SERVER="unix:$work/pulse/socket") ;;
  esac
}
audios=(dummy)
if command -v pulseaudio >/dev/null; then
  mkdir -p "$work/pulse"
  XDG_RUNTIME_DIR="$work/pulse" HOME="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --load=module-null-sink \
    --load="module-native-protocol-unix socket=$work/pulse/socket auth-anonymous=1" >"$work/pulse.log" 2>&1 &
  helper_pids+=($!)
  for _ in $(seq 100); do [[ -S "$work/pulse/socket" ]] && break; sleep 0.1; done
  [[ -S "$work/pulse/socket" ]] && audios+=(pulse)
fi

if [[ -n $speech ]]; then
  start_speech_server
  echo "Speech on (V at each start), a Speech Dispatcher at SPEECHD_ADDRESS"
fi
echo "Idle CPU: the game in a real window (Xvfb), ${seconds} s a state, whole process, % of one core"
echo "  load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '  %-8s %12s %12s %12s %12s %12s %12s %12s %12s\n' audio "About panel" table "exit panel" unmapped \
  "sheet, unm." "page, unm." moving "moving, unm."
server_pid=""
game=()
if [[ -n $windows ]]; then
  windows_folder "$windows"
  start_wine
  game=("$wine" "$windows_folder/vortane.exe")
  audios=(wine)
  echo "  the Windows build under Wine: the game's row, then its server's"
fi
# Closes the exit panel with a left click at game pixel (x, y), unmaps the
# window and measures, then maps it again.
unmapped_after_click() { # x y
  click "$1" "$2"
  sleep 1
  xdotool windowunmap --sync "$window"
  sleep 1
  measure
  xdotool windowmap --sync "$window"
  sleep 1
}
# Measures with the pointer moving far from the game's window all the while,
# one xdotool for the whole state.
measure_moving() {
  local moves mover
  far_moves $(((seconds + 2) * 500))
  xdotool "${moves[@]}" &
  mover=$!
  sleep 1
  measure
  kill "$mover" 2>/dev/null || true
  wait "$mover" 2>/dev/null || true
}
# A row of the table: the given column of every state's measure.
row() { # label column
  local cells=("$1") state
  for state in "$about" "$table" "$panel" "$unmapped" "$sheet_unmapped" "$page_unmapped" "$moving" \
    "$moving_unmapped"; do
    cells+=("$(awk -v k="$2" '{ print $k }' <<<"$state")")
  done
  printf '  %-8s %12s %12s %12s %12s %12s %12s %12s %12s\n' "${cells[@]}"
}
for audio in "${audios[@]}"; do
  audio_env "$audio"
  start_game "$build" "${game[@]}"
  [[ -n $windows ]] && server_pid=$(wineserver_pid)
  [[ -n $speech ]] && speech_on
  sleep 3 # the first pictures, the About panel's tone
  about=$(measure)
  click 10 190 # closes the About panel
  sleep 1
  table=$(measure)
  exit_button
  sleep 1
  panel=$(measure)
  unmapped=$(unmapped_after_click 240 185) # back to the table: the wood beside the sheet, in no region
  exit_button
  sleep 1
  sheet_unmapped=$(unmapped_after_click 112 195) # the exit panel closed on the sheet's lower left
  exit_button
  sleep 1
  page_unmapped=$(unmapped_after_click 10 190) # the exit panel closed on the last title: its help page
  moving=$(measure_moving)
  xdotool windowunmap --sync "$window"
  moving_unmapped=$(measure_moving)
  xdotool windowmap --sync "$window"
  stop_game
  row "$audio" 1
  [[ -n $server_pid ]] && row wineserver 2
done
if [[ -n $windows ]]; then
  # Wine's own processes keep its server busy whatever runs: its baseline is
  # the server's CPU while Wine's notepad waits, the pointer over it.
  "$wine" notepad >/dev/null 2>&1 &
  game_pid=$!
  notepad=$(timeout 30 xdotool search --sync --name Notepad | head -1) || fail "no notepad window"
  xdotool mousemove --window "$notepad" 100 100
  sleep 2
  printf '  %-23s %s\n' "notepad, then wineserver" "$(measure)"
  stop_game
fi

# The exit: the right button goes down on the exit panel, then the clock
# runs from just before its release to the end of the process; the close:
# from just before the window manager's key.
audio_env dummy
sorted() { printf '%s\n' "$@" | sort -n | tr '\n' ' '; }
exit_times=() close_times=() tool_times=() key_times=()
for _ in $(seq 10); do
  start_game "$build" "${game[@]}"
  close_about
  sleep 0.5
  exit_button
  sleep 0.5
  xdotool mousedown 3
  sleep 0.2
  start=$(now_ns)
  xdotool mouseup 3
  wait "$game_pid" || true
  end=$(now_ns)
  game_pid=""
  exit_times+=($(((end - start) / 1000000)))
  start=$(now_ns)
  xdotool mousemove 5 5 # the tool's own time
  tool_times+=($((($(now_ns) - start) / 1000000)))
  start=$(now_ns)
  xdotool key shift
  key_times+=($((($(now_ns) - start) / 1000000)))
  [[ -n "$manager" ]] || continue
  start_game "$build" "${game[@]}"
  sleep 1
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.3
  start=$(now_ns)
  xdotool key alt+F4
  wait "$game_pid" || true
  end=$(now_ns)
  game_pid=""
  close_times+=($(((end - start) / 1000000)))
done
# That speech went out: what the server heard.
[[ -n $speech ]] && echo "  speech: the server heard $(wc -l <"$said_file") pieces of text, the last \"$(tail -1 "$said_file")\""
echo "Exit: from the right button's release on the exit panel to the end of the process, ms (10 runs, sorted;" \
  "${manager:-no window manager}${windows:+, the Windows build under Wine})"
echo "  $(sorted "${exit_times[@]}")"
if [[ -n "$manager" ]]; then
  echo "Close: from Alt+F4 (openbox closes the window) to the end of the process, ms (10 runs, sorted)"
  echo "  $(sorted "${close_times[@]}")"
fi
echo "  xdotool's own time, ms: a mouse command $(sorted "${tool_times[@]}"); a key $(sorted "${key_times[@]}")"
echo "  load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
