#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Records a session with the built vortane-record in a real X window, played
# with xdotool under Xvfb, and replays it with vortane-replay: every
# picture the window's program had at a mouse read must come back headless.
#   record_window_test.sh BUILD_FOLDER
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
start_game "$1" ./vortane-record "$work/session.txt"

sleep 1
click 10 190 # closes the About panel
sleep 1
click 277 15 # the cup: five dice roll out (2.6 s)
sleep 4
click 40 20 # die 1 back into the cup (0.5 s)
sleep 1.5
click 277 158 # the Exit button
sleep 1
click 150 100 3 # right button: leave
expect_exit 0

reads=$(grep -c '^read ' "$work/session.txt")
grep -q '^random ' "$work/session.txt" || fail "the roll drew no random numbers"
out=$(./vortane-replay "$work/session.txt") || fail "$out"
echo "$out"
[[ $out == "replayed $reads reads, every picture as recorded; the program ended with 0" ]] || fail "unexpected: $out"
echo "1 passed, 0 failed"
