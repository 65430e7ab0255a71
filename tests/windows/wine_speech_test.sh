#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's speech under Wine, which has no voice to speak with:
# say_lines (tests/window/say_lines.cpp, cross-built) turns speech on and
# says line after line, and plays on, none of its paced waits behind its
# schedule, ending with 0. It writes nothing itself; with Wine's own
# messages on, Wine names its voice's missing Speak once at most, not at
# each line: the game stops asking a voice that will not speak. It draws
# off screen (SDL's offscreen driver): no window of Wine's is needed, nor a
# display that the prefix's desktop may have started without.
#   wine_speech_test.sh CROSS_BUILD_FOLDER
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"
# shellcheck source=../window/wine.sh
source "$here/../window/wine.sh"
build=$(cd "$1" && pwd)
[[ -f $build/say_lines.exe ]] || fail "no say_lines.exe in $build"
start_wine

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
  voice_lines=$(grep -c ':sapi:' "$work/say.err" || true)
  ((voice_lines <= most)) || check_failed "WINEDEBUG=$debug: $voice_lines lines of Wine's voice: $(cat "$work/say.err")"
  if [[ $debug == -all && -s $work/say.err ]]; then check_failed "it wrote \"$(cat "$work/say.err")\""; fi
done
finish
