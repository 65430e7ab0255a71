#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Serves the web build on this machine only, for local play:
#   web/serve.sh [port] [folder]     (defaults: 8000, web/out)
# then open http://127.0.0.1:<port>/ in a browser. web/serve.py sends the
# compressed copies of the files and the cache policy the build is made for.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=${1:-8000}
folder=${2:-${VORTANE_WEB_OUT:-$root/web/out}}
if [[ ! -f $folder/index.html ]]; then
  echo "no build in $folder: run web/build.sh first" >&2
  exit 1
fi
echo "Vortane at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 "$root/web/serve.py" "$folder" "$port"
