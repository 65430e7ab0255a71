#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's speech under Wine, which has no voice to speak with:
# say_lines (tests/window/say_lines.cpp, cross-built) turns speech on and
# says line after line, and plays on, none of its paced waits behind its
# schedule, ending with 0. It writes nothing itself; with Wine's own
# messages on, Wine names its voice's missing Speak once at most, not at
# each line: the game stops asking a voice that will not speak. say_lines
# draws off screen (SDL's offscreen driver). Then the game itself, in a
# window, speech on with V: a turn by keys (Return, R, Tab, Return), Q and
# Escape leave with 0, and the same holds of what it writes. A prefix of
# the test's own, made with the display up: a shared one's desktop may
# have been started without a display.
#   wine_speech_test.sh CROSS_BUILD_FOLDER
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"
# shellcheck source=../window/wine.sh
source "$here/../window/wine.sh"
# shellcheck source=../window/speechd.sh
source "$here/../window/speechd.sh"
build=$(cd "$1" && pwd)
[[ -f $build/say_lines.exe ]] || fail "no say_lines.exe in $build"
start_display
unset WINEPREFIX
start_wine

# What the program wrote, WINEDEBUG as it ran: nothing with Wine's messages
# off, at most MOST lines of Wine's voice with them on.
wrote_well() { # file debug most what
  local voice_lines
  voice_lines=$(grep -c ':sapi:' "$1" || true)
  ((voice_lines <= $3)) || check_failed "$4, WINEDEBUG=$2: $voice_lines lines of Wine's voice: $(cat "$1")"
  if [[ $2 == -all && -s $1 ]]; then check_failed "$4 wrote \"$(cat "$1")\""; fi
}

# WINEDEBUG   the lines of Wine's voice it may write
cases=(
  "-all       0"
  "fixme+all  1"
)
for row in "${cases[@]}"; do
  read -r debug most <<<"$row"
  WINEDEBUG=$debug SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$wine" "$build/say_lines.exe" v lines:20:Line paced:200:Paced \
    >"$work/say.out" 2>"$work/say.err" &
  game_pid=$!
  wait_for_exit
  [[ $game_exit != running ]] || fail "WINEDEBUG=$debug: say_lines did not end"
  [[ $game_exit -eq 0 ]] || check_failed "WINEDEBUG=$debug: exit code $game_exit: $(cat "$work/say.err")"
  grep -q '^done: 0 waits behind' "$work/say.out" || check_failed "WINEDEBUG=$debug: $(cat "$work/say.out")"
  wrote_well "$work/say.err" "$debug" "$most" say_lines
done

for row in "${cases[@]}"; do
  read -r debug most <<<"$row"
  game_prefix=(env "WINEDEBUG=$debug")
  start_game "$build" "$wine" "$build/vortane.exe"
  speech_on
  eventually "WINEDEBUG=$debug: the About panel is not shown" about_shown
  xdotool key Return
  eventually "WINEDEBUG=$debug: Return did not close the About panel" slot_empty 1
  hand_back
  xdotool key r
  eventually "WINEDEBUG=$debug: R rolled no dice" dice_on_table 1 2 3 4 5
  hand_back
  xdotool key Tab
  sleep 0.3
  xdotool key Return
  eventually "WINEDEBUG=$debug: Return did not score" slots_empty 1 2 3 4 5
  hand_back
  xdotool key q
  sleep 0.5
  xdotool key Escape
  expect_exit 0
  wrote_well "$work/game.out" "$debug" "$most" "the game"
done
finish
