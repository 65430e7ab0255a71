#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the browser tests of the web build in Debian's chromium, and a turn
# in Debian's Firefox ESR and WebKitGTK:
#   web/test/run.sh [all]        builds the game, then its tests (the game, the page, without its data files, a roll's frames, the other engines)
#   web/test/run.sh game         the game's tests only
#   web/test/run.sh page         the page's tests only (loading, messages, offline, touch, controls, layout, the server, speech)
#   web/test/run.sh roll-frames  the frames drawn during a roll of five dice, against the design's pace
#   web/test/run.sh engines      a turn by mouse and by keyboard in Firefox ESR and WebKitGTK
#   web/test/run.sh bench        a benchmark: bytes per visit, time to first picture, CPU while idle
# VORTANE_SHOTS=<folder> keeps the screenshots the tests take.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
which=${1:-all}
case $which in
all) tests=(game.test.mjs missing_data.test.mjs page.test.mjs access.test.mjs serve.test.mjs sha256.test.mjs speech.test.mjs speaker.test.mjs roll_frames.test.mjs engines.test.mjs) ;;
game) tests=(game.test.mjs missing_data.test.mjs speaker.test.mjs) ;;
page) tests=(page.test.mjs access.test.mjs serve.test.mjs sha256.test.mjs speech.test.mjs) ;;
roll-frames) tests=(roll_frames.test.mjs) ;;
engines) tests=(engines.test.mjs) ;;
bench) tests=(page.bench.mjs) ;;
*)
  echo "usage: $0 [all|game|page|roll-frames|engines|bench]" >&2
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
# The drivers as pinned in package-lock.json, versions that run on Node
# 18: playwright-core (chromium), puppeteer-core (Firefox, over WebDriver
# BiDi) and selenium-webdriver (WebKitGTK), none of which brings a
# browser, and the accessibility checker axe-core. npm's own errors are
# shown, and what failed.
drivers=(playwright-core puppeteer-core selenium-webdriver axe-core)
for driver in "${drivers[@]}"; do
  wanted=$(node -p "require('./package-lock.json').packages['node_modules/$driver'].version")
  installed=$(node -p "require('./node_modules/$driver/package.json').version" 2>/dev/null || true)
  [[ $installed == "$wanted" ]] && continue
  echo "== npm ci: ${drivers[*]} into web/test/node_modules"
  if ! npm ci --no-audit --no-fund --loglevel=error; then
    echo "web/test/run.sh: npm ci could not install the browser drivers (npm's error is above): the browser tests were not run" >&2
    exit 1
  fi
  break
done
echo "== browsers and their drivers: $((($(date +%s%N) - started) / 1000000)) ms"

"$here/../build.sh"
started=$(date +%s%N)
node --test --test-concurrency=1 "${tests[@]}"
echo "== browser tests: $((($(date +%s%N) - started) / 1000000)) ms"
