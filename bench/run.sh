#!/usr/bin/env bash
# Runs the benchmarks from the build folder, where the data files are.
#   bench/run.sh BUILD_FOLDER
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
cd "$1"
./bench_platform
echo
./bench_game
echo
"$bench"/soak.sh . "${SOAK_SECONDS:-60}"
