#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build's tests under Wine, after packaging/windows/build.sh
# tests: the GoogleTest suites that do not depend on the system (see
# cmake/windows_tests.cmake for which run and which cannot), then the game
# in a real window under Xvfb (tests/windows/wine_test.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cross=${VORTANE_WINDOWS_BUILD:-$root/build-windows}/cross
"$root/scripts/ensure-deps.sh" window
# One Wine server for all the suites' runs (the prefix packaging/windows/build.sh
# made fresh), instead of one that ends when idle while the next connects.
export WINEPREFIX=$cross/wineprefix
/usr/lib/wine/wineserver64 -p </dev/null >/dev/null 2>&1
# Its services start now, detached from CTest's output, which they would
# otherwise hold open.
WINEDEBUG=-all /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
trap '/usr/lib/wine/wineserver64 -k 2>/dev/null || true' EXIT
# Now and then Wine fails to start a program at all under a full load (the
# case ends in 10 ms with no output): such a case runs again, up to twice,
# and fewer run at once. A case that fails in earnest fails every time.
jobs=${JOBS:-$(nproc)}
((jobs > 6)) && jobs=6
ctest --test-dir "$cross" --output-on-failure -j "$jobs" --repeat until-pass:3
