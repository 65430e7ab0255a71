#!/usr/bin/env bash
# The Windows build's tests under Wine, after packaging/windows/build.sh
# tests: the GoogleTest suites that do not depend on the system (see
# cmake/windows_tests.cmake for which run and which cannot), then the game
# in a real window under Xvfb (tests/windows/wine_test.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cross=${VORTANE_WINDOWS_BUILD:-$root/build-windows}/cross
"$root/scripts/ensure-deps.sh" window
ctest --test-dir "$cross" --output-on-failure -j "${JOBS:-$(nproc)}"
