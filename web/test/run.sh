#!/usr/bin/env bash
# Runs the browser tests of the web build in Debian's chromium:
#   web/test/run.sh [all]        builds the game, then its tests (the game, the page, without its data files, a roll's frames)
#   web/test/run.sh game         the game's tests only
#   web/test/run.sh page         the page's tests only (loading, messages, offline, touch, controls)
#   web/test/run.sh roll-frames  the frames drawn during a roll of five dice, against the design's pace
#   web/test/run.sh bench        a benchmark: bytes per visit, time to first picture, CPU while idle
# VORTANE_SHOTS=<folder> keeps the screenshots the tests take.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
which=${1:-all}
case $which in
all) tests=(game.test.mjs missing_data.test.mjs page.test.mjs access.test.mjs speaker.test.mjs roll_frames.test.mjs) ;;
game) tests=(game.test.mjs missing_data.test.mjs speaker.test.mjs) ;;
page) tests=(page.test.mjs access.test.mjs) ;;
roll-frames) tests=(roll_frames.test.mjs) ;;
bench) tests=(page.bench.mjs) ;;
*)
  echo "usage: $0 [all|game|page|roll-frames|bench]" >&2
  exit 2
  ;;
esac

started=$(date +%s%N)
"$here/../../scripts/ensure-deps.sh" browser
# playwright-core as pinned in package-lock.json; it brings no browser.
if [[ ! -d $here/node_modules/playwright-core ]]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent)
fi
echo "== browser and playwright-core: $((($(date +%s%N) - started) / 1000000)) ms"

"$here/../build.sh"
started=$(date +%s%N)
cd "$here"
node --test --test-concurrency=1 "${tests[@]}"
echo "== browser tests: $((($(date +%s%N) - started) / 1000000)) ms"
