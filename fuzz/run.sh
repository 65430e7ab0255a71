#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# while on a copy of its seed corpus in fuzz/corpus/, then prints what it
# ran and covered. An input that crashes a target, or that a sanitizer
# finds fault with, is kept in build-fuzz/crashes/ and fails the run.
#   fuzz/run.sh [SECONDS_EACH]    (30 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=$(realpath -m "${FUZZ_BUILD:-build-fuzz}")
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTANE_FUZZ=ON \
  -DVORTANE_SDL=OFF -DVORTANE_TESTS=OFF -DVORTANE_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target fuzz_picture_file fuzz_shape_file fuzz_session_file
mkdir -p "$build/crashes"
status=0
# target, seed folder, longest input (a little past the file's own size),
# and whether to try inputs of every length from the start (the data files
# have no fields to grow into, only lengths)
for run in "picture_file picture 66000 0" "shape_file shape 30000 0" "session_file session 4096 100"; do
  read -r target seeds longest length_control <<<"$run"
  corpus=$(mktemp -d)
  cp fuzz/corpus/"$seeds"/* "$corpus"
  log="$build/fuzz_$target.log"
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -max_len="$longest" -len_control="$length_control" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" "$corpus" >"$log" 2>&1; then
    status=1
    echo "fuzz_$target: FAILED, the input is in $build/crashes/ (log: $log)"
    grep -m5 -E 'ERROR|runtime error|SUMMARY' "$log" || true
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  read -r covered features <<<"$(grep -E '^#[0-9]+' "$log" | tail -1 | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+).*/\1 \2/')"
  edges=$(grep -oE 'Loaded 1 modules +\([0-9]+' "$log" | grep -oE '[0-9]+$')
  echo "fuzz_$target: $runs inputs in $seconds s, covering $covered of the program's $edges edges ($features features)"
  rm -rf "$corpus"
done
exit "$status"
