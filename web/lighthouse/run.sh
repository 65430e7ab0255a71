#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Audits the web build with Lighthouse (performance, accessibility, best
# practices, SEO) in Debian's chromium, on its mobile and desktop presets,
# served by web/serve.py on 127.0.0.1:
#   web/lighthouse/run.sh        -> the four scores of each preset; reports in build-web/lighthouse/
# Lighthouse comes from the npm registry, pinned in package-lock.json; it
# needs Node 18.16 or later. Run web/build.sh first.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${VORTANE_WEB_OUT:-$root/web/out}
reports=${VORTANE_WEB_CACHE:-$root/build-web}/lighthouse
if [[ ! -f $out/index.html ]]; then
  echo "no build in $out: run web/build.sh first" >&2
  exit 1
fi
"$root/scripts/ensure-deps.sh" browser
if [[ ! -x $here/node_modules/.bin/lighthouse ]]; then
  (cd "$here" && npm ci --no-audit --no-fund) || {
    echo "npm could not install lighthouse (see its messages above)" >&2
    exit 1
  }
fi
mkdir -p "$reports"

server_log=$(mktemp)
python3 -u "$root/web/serve.py" "$out" 0 --quiet >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$server_log"' EXIT
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$server_log")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { echo "web/serve.py did not start" >&2; exit 1; }

export CHROME_PATH=${CHROME_PATH:-$(command -v chromium)}
flags="--headless=new"
(($(id -u) == 0)) && flags+=" --no-sandbox" # chromium's sandbox will not start as root
for preset in mobile desktop; do
  preset_flag=()
  [[ $preset == desktop ]] && preset_flag=(--preset=desktop)
  "$here/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" "${preset_flag[@]}" --quiet \
    --chrome-flags="$flags" --output=json --output=html --output-path="$reports/$preset" >/dev/null
  # shellcheck disable=SC2016 # JavaScript, not the shell's
  node -e '
    const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    const scores = Object.values(report.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
    console.log(`${process.argv[2]}: ${scores.join(", ")}`);
    for (const audit of Object.values(report.audits))
      if (audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== "informative" && audit.scoreDisplayMode !== "manual")
        console.log(`   ${audit.id}: ${audit.score}${audit.displayValue ? " (" + audit.displayValue + ")" : ""}`);
  ' "$reports/$preset.report.json" "$preset"
done
echo "reports: $reports/{mobile,desktop}.report.html"
