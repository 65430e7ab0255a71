#!/usr/bin/env bash
# Runs the benchmarks from the build folder, where the data files are.
#   bench/run.sh BUILD_FOLDER
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
cd "$1"
./bench_platform
echo
./bench_game
# A roll as it reaches a real window, when Xvfb and xdotool are there.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null && [[ -x window_grab ]]; then
  echo
  "$bench/window_roll.sh" .
fi
echo
"$bench"/soak.sh . "${SOAK_SECONDS:-60}"
echo
"$bench"/idle.sh . "${IDLE_SECONDS:-20}"
if [[ -x window_grab ]]; then
  echo
  "$bench"/flood.sh .
fi
