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
cd "$here"
# Node 18 (Debian 12's) or later, with its test runner.
if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
  echo "web/test/run.sh: the browser tests need Node 18 or later; this node is $(node --version)" >&2
  exit 1
fi
# playwright-core as pinned in package-lock.json: a version that runs on
# Node 18; it brings no browser. npm's own errors are shown, and what failed.
wanted=$(node -p 'require("./package-lock.json").packages["node_modules/playwright-core"].version')
installed=$(node -p 'require("./node_modules/playwright-core/package.json").version' 2>/dev/null || true)
if [[ $installed != "$wanted" ]]; then
  echo "== npm ci: playwright-core $wanted into web/test/node_modules"
  if ! npm ci --no-audit --no-fund --loglevel=error; then
    echo "web/test/run.sh: npm ci could not install playwright-core $wanted (npm's error is above): the browser tests were not run" >&2
    exit 1
  fi
fi
echo "== browser and playwright-core: $((($(date +%s%N) - started) / 1000000)) ms"

"$here/../build.sh"
started=$(date +%s%N)
node --test --test-concurrency=1 "${tests[@]}"
echo "== browser tests: $((($(date +%s%N) - started) / 1000000)) ms"
