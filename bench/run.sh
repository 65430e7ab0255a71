#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the benchmarks from the build folder, where the data files are.
#   bench/run.sh BUILD_FOLDER
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
cd "$1"
./bench_platform
echo
./bench_game
# The Windows build, when it has been built (make windows) and Wine is there.
zips=("$bench"/../dist/vortane-*-windows-x86_64.zip)
wine_zip=""
if [[ -f ${zips[0]} ]] && { [[ -x /usr/lib/wine/wine64 ]] || command -v wine64 >/dev/null; }; then
  wine_zip=${zips[0]}
fi
# Rolls as they reach a real window, when Xvfb and xdotool are there: the
# default window, 1920 x 1080, 3840 x 2160, the Windows build under Wine
# when it has been built (make windows) and Wine is there, and under weston
# through Wayland.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null && [[ -x window_grab ]]; then
  for size in "" 1920x1080 3840x2160; do
    echo
    "$bench/window_roll.sh" ${size:+--size "$size"} .
  done
  # With speech on, through a Speech Dispatcher, when it is installed.
  if command -v speech-dispatcher >/dev/null; then
    echo
    "$bench/window_roll.sh" --speech .
  fi
  if [[ -n $wine_zip ]]; then
    echo
    "$bench/window_roll.sh" --wine "$wine_zip" .
  fi
  # Through SDL's Wayland driver under weston, when it is there.
  if command -v weston >/dev/null; then
    echo
    "$bench/window_roll.sh" --wayland .
  fi
  # The same turns by keys and by mouse.
  echo
  "$bench/window_keys.sh" .
fi
echo
"$bench"/soak.sh . "${SOAK_SECONDS:-60}"
echo
"$bench"/idle.sh . "${IDLE_SECONDS:-20}"
if command -v speech-dispatcher >/dev/null; then
  echo
  "$bench"/idle.sh --speech . "${IDLE_SECONDS:-20}"
fi
if [[ -n $wine_zip ]]; then
  echo
  "$bench"/idle.sh --wine "$wine_zip" . "${IDLE_SECONDS:-20}"
fi
if [[ -x window_grab ]]; then
  echo
  "$bench"/flood.sh .
fi
# Exec to the first picture beside a trivial X client's, and the cup's
# rattle captured under a load of twice the cores (SOUND_LOAD=0 leaves the
# load out: it keeps the whole machine busy for a minute or two).
if command -v Xvfb >/dev/null && [[ -x bench_first_picture ]]; then
  echo
  "$bench"/first_picture.sh .
fi
if [[ ${SOUND_LOAD:-1} != 0 ]] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null &&
  command -v import >/dev/null && [[ -x bench_tone_capture ]]; then
  echo
  "$bench"/sound_load.sh .
fi
# Each sound against its picture: SDL's disk driver, and a PulseAudio null
# sink where pulseaudio is installed; with every core busy too, unless
# SOUND_LOAD=0.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null &&
  [[ -x bench_sound_picture ]]; then
  loads=("")
  [[ ${SOUND_LOAD:-1} != 0 ]] && loads+=(--load)
  for load in "${loads[@]}"; do
    echo
    "$bench"/sound_picture.sh ${load:+"$load"} .
    if command -v pulseaudio >/dev/null && command -v parec >/dev/null; then
      echo
      "$bench"/sound_picture.sh --pulse ${load:+"$load"} .
    fi
  done
fi
