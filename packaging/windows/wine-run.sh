#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine, quietly, in a given Wine prefix: CTest's
# CMAKE_CROSSCOMPILING_EMULATOR for the Windows build's tests.
#   wine-run.sh WINEPREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Debian's Wine keeps its 64-bit loader off PATH.
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)
exec "$wine" "$@"
