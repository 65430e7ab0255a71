#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The SDL platform's speech through a real Speech Dispatcher (speechd.sh),
# spoken by say_lines, a program of the platform that says what it is told:
#   1. V turns speech on and says so; lines then arrive in the order said;
#   2. an interrupting line stops the line being said and the long queue
#      behind it, and is said;
#   3. a server that hangs (stopped) or vanishes (killed) while lines go
#      to it costs the program nothing: all its paced waits are done, none
#      behind its schedule, it ends with 0 and writes nothing;
#   4. without Speech Dispatcher's library the program is silent and plays
#      on the same;
#   5. where the session bus says that a screen reader runs, speech is on
#      from the start, and the first line, said before the bus answered, is
#      heard without another after it; elsewhere nothing is heard until V.
#   speech_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/speechd.sh"
build=$(cd "$1" && pwd)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# In a sanitizer build the off-screen GL driver's allocations at exit are
# its own; the preloaded library comes before the sanitizer's.
export ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0

# say_lines STEP... in the background (after the command in $say_prefix),
# its output in $work/say.out and .err.
say_prefix=()
start_saying() {
  "${say_prefix[@]}" "$build/say_lines" "$@" >"$work/say.out" 2>"$work/say.err" &
  game_pid=$!
}
# Waits for say_lines to end; it must end with 0, having written only its
# count, and with none of its paced waits behind its schedule.
ended_well() { # what
  wait_for_exit
  [[ $game_exit != running ]] || fail "$1: say_lines did not end"
  [[ $game_exit -eq 0 ]] || check_failed "$1: exit code $game_exit: $(cat "$work/say.err")"
  [[ ! -s $work/say.err ]] || check_failed "$1: it wrote \"$(cat "$work/say.err")\""
  grep -q '^done: 0 waits behind' "$work/say.out" || check_failed "$1: $(cat "$work/say.out")"
}
# The numbers of the lines "WORD N." heard, in the order heard.
numbers_heard() { heard | grep -Eo "$1 [0-9]+" | cut -d' ' -f2 | tr '\n' ' '; }

# 1. In order.
start_speech_server
start_saying v lines:8:Line "hold:$work/heard"
heard_soon "the lines in order" "Line 8"
touch "$work/heard"
ended_well "in order"
[[ $(heard) == "Speech on. "* ]] || check_failed "V did not say \"Speech on.\" first: $(heard)"
[[ $(numbers_heard Line) == "1 2 3 4 5 6 7 8 " ]] || check_failed "the lines out of order: $(heard)"
kill "$speech_pid"

# 2. An interrupting line: each piece takes 0.2 s, so the queue of 30 lines
# is still long when "Stop." comes.
start_speech_server 0.2
start_saying v lines:30:Queued wait:500 stop:Stop. "hold:$work/stopped"
heard_soon "the interrupting line" "Stop"
sleep 1 # what the server would still say of the queue, were it not cancelled
touch "$work/stopped"
ended_well "an interrupting line"
read -r -a queued <<<"$(numbers_heard Queued)"
((${#queued[@]} > 0 && ${#queued[@]} < 10)) || check_failed "the queue was not cut short: $(heard)"
[[ ${queued[*]} == "$(seq -s ' ' "${#queued[@]}")" ]] || check_failed "the queue out of order: $(heard)"
heard | grep -Eq "Stop\. $" || check_failed "the queue went on after the interrupting line: $(heard)"
kill "$speech_pid"

# 3. The server hangs, or vanishes, while lines go to it.
for signal in STOP KILL; do
  start_speech_server
  start_saying v paced:300:Paced
  heard_soon "paced lines before SIG$signal" "Paced 5"
  kill -"$signal" "$speech_pid"
  ended_well "the server ended with SIG$signal"
  kill -CONT "$speech_pid" 2>/dev/null || true
  kill "$speech_pid" 2>/dev/null || true
  wait "$speech_pid" 2>/dev/null || true
done

# 4. Without libspeechd.
start_speech_server
say_prefix=(env "LD_PRELOAD=$build/libno_speechd.so")
start_saying v lines:3:Line paced:100:Paced
ended_well "without libspeechd"
sleep 1 # what might still come
[[ -z $(heard) ]] || check_failed "without libspeechd, something was said: $(heard)"
kill "$speech_pid"
say_prefix=()

# 5. Whether a screen reader runs.
start_session_bus
for reader in true false; do
  screen_reader $reader
  start_speech_server
  start_saying say:Welcome. "hold:$work/welcomed-$reader"
  if [[ $reader == true ]]; then
    heard_soon "a screen reader runs" "Welcome"
  else
    sleep 2 # the bus's answer, and what might follow it
    [[ -z $(heard) ]] || check_failed "no screen reader runs, and speech was on: $(heard)"
  fi
  touch "$work/welcomed-$reader"
  ended_well "screen reader $reader"
  kill "$speech_pid"
done
finish
