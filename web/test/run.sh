#!/usr/bin/env bash
# Runs the browser tests of the web build in Debian's chromium:
#   web/test/run.sh            the demo (builds it first)
#   web/test/run.sh game       the game (builds it first)
#   web/test/run.sh timing     a benchmark: the SDL platform's waits in the browser
#   web/test/run.sh all        the demo and the game
# VORTANE_SHOTS=<folder> keeps the screenshots the tests take.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
which=${1:-demo}
case $which in
demo) targets=(demo) ;;
game | timing) targets=("$which") ;;
all) targets=(demo game) ;;
*)
  echo "usage: $0 [demo|game|timing|all]" >&2
  exit 2
  ;;
esac

started=$(date +%s%N)
if ! command -v chromium >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium
fi
# playwright-core as pinned in package-lock.json; it brings no browser.
if [[ ! -d $here/node_modules/playwright-core ]]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
echo "== browser and playwright-core: $((($(date +%s%N) - started) / 1000000)) ms"

tests=()
for target in "${targets[@]}"; do
  "$here/../build.sh" "$target"
  if [[ $target == timing ]]; then tests+=("$here/timing.bench.mjs"); else tests+=("$here/$target.test.mjs"); fi
  if [[ $target == game ]]; then tests+=("$here/missing_data.test.mjs"); fi
done
started=$(date +%s%N)
cd "$here"
node --test --test-concurrency=1 "${tests[@]}"
echo "== browser tests: $((($(date +%s%N) - started) / 1000000)) ms"
