#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The window black from the moment it appears, before the game has drawn
# anything into it: window_first_look maps the game's window itself, with
# the server held, and reads it back. A window left to show what lay under
# it would show the root's pattern of two colours.
#   first_look_test.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
root_pattern=1 start_display # no window manager: the look takes the map
cd "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
SDL_AUDIODRIVER=dummy "$build/window_first_look" Vortane ./vortane >"$work/look.txt" 2>&1 ||
  fail "no look at the window: $(cat "$work/look.txt")"
black=$(field look black_share)
echo "at its map the window was black in a share of $black, the root's pattern in $(field look root_share)"
above "$black" 0.999 || fail "the window showed something else than black before the game drew into it"
echo "1 passed, 0 failed"
