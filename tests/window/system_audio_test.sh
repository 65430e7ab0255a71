#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The game with the system's own audio, whatever this machine has (on one
# without a sound card or sound server, none): it plays, leaves through the
# exit panel with code 0, and says nothing on standard error - the sound
# library's complaints about a missing card are not the game's to print.
#   system_audio_test.sh BUILD_FOLDER
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
game_prefix=(env -u SDL_AUDIODRIVER)
start_game "$1"
close_about
click 277 15 # a roll, with its sounds
move 310 100
eventually "the dice did not roll out" dice_on_table 1 2 3 4 5
click 277 158 # the Exit button
sleep 0.5
click 150 100 3
expect_exit 0
[[ ! -s "$work/game.out" ]] || fail "the game printed: $(head -20 "$work/game.out")"
finish
