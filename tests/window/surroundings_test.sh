#!/usr/bin/env bash

# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The built game where its surroundings fail it, judged from outside by its
# exit code and its line on standard error:
#   surroundings_test.sh BUILD_FOLDER CASE
# fifo-picture     a FIFO in place of the picture file: the message, a key
#                  ends the game with 3 (a FIFO once held it in the open)
# no-shapes-click  the shape file missing: its own message, and a click
#                  ends the game with 3 (no key is needed)
# closed-no-shapes the same with standard output and error closed:
#                  a click still ends it with 3 (its message once went into
#                  the X connection, which then hung)
# closed-depth-8   the depth-8 case below with them closed: exit 4
# client-killed    another program kills the game's X connection (xkill)
# window-destroyed another program destroys the game's window
# server-ended     the X server ends under the game
# offscreen-fatal  a fatal message under a video driver without a keyboard:
# dummy-fatal      the program ends after it instead of waiting for a key
# depth-8          a display of 8 bits a pixel: exit 4, a line naming the depth
# memory-start     a small address space (ulimit -v 24576): the memory message
#                  and exit 1, or a game that plays; never "no display found"
# memory-sound     28-38 MiB with the system's sound (no SDL_AUDIODRIVER): the
#                  memory message alone, not after the sound libraries' own
#                  complaints, and exit 1; or a game that plays
# memory-resize    enough to start (40960), and the window resized to 1600 x 1200:
#                  the memory message and exit 1, or the picture at the new
#                  size; never one frozen at the old size
set -euo pipefail

build=$(cd "$1" && pwd)
case_name=$2
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# The game's standard error says what ended it.
fail() {
  echo "FAIL: $*" >&2
  [[ -f "$work/game.err" ]] && sed 's/^/  game: /' "$work/game.err" >&2
  exit 1
}
# In a sanitizer build the X and GL libraries leave allocations at exit
# that are theirs, not the game's; the address checks stay on.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export SDL_AUDIODRIVER=dummy

# Waits up to 20 s for the game to end; sets code to its exit code.
await_end() {
  for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end: $1"
  code=0
  wait "$game_pid" || code=$?
  game_pid=""
}
expect_end() { # exit_code line_pattern what
  [[ $code -eq $1 ]] || fail "exit code $code, not $1: $3"
  [[ $(wc -l <"$work/game.err") -eq 1 ]] || fail "not one line on standard error: $3"
  grep -Eq "$2" "$work/game.err" || fail "the line does not say: $2"
  echo "exit code $code: $(cat "$work/game.err")"
}

case $case_name in
offscreen-fatal | dummy-fatal)
  # No data files: the picture file's message, on a screen nobody sees.
  mkdir "$work/empty"
  cd "$work/empty"
  SDL_VIDEODRIVER=${case_name%-fatal} "$build/vortane" >/dev/null 2>"$work/game.err" &
  game_pid=$!
  await_end "it still waits for a key that cannot come"
  expect_end 3 "^Can't open picture file for reading$" "the fatal message without a keyboard"
  ;;
fifo-picture)
  start_display
  mkdir "$work/play"
  cp "$build/VORTANE2.SHP" "$work/play/"
  mkfifo "$work/play/VORTANE2.VGA"
  cd "$work/play"
  "$build/vortane" >/dev/null 2>"$work/game.err" &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --name '^Vortane( - |$)' | head -1) || fail "no window appeared on $DISPLAY"
  # Keys typed before the message are not its key: press until it ends.
  for _ in $(seq 40); do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool key --window "$window" space 2>/dev/null || true
    sleep 0.25
  done
  await_end "a key after the picture file's message"
  expect_end 3 "^Can't open picture file for reading$" "a FIFO in place of the picture file"
  ;;
no-shapes-click | closed-no-shapes)
  start_display
  mkdir "$work/play"
  cp "$build/VORTANE2.VGA" "$work/play/"
  cd "$work/play"
  if [[ $case_name == closed-* ]]; then
    "$build/vortane" </dev/null >&- 2>&- &
  else
    "$build/vortane" >/dev/null 2>"$work/game.err" &
  fi
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --name '^Vortane( - |$)' | head -1) || fail "no window appeared on $DISPLAY"
  # Clicks made before the message are not its end: click until it ends.
  for _ in $(seq 40); do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool mousemove --window "$window" 100 100 click 1 2>/dev/null || true
    sleep 0.25
  done
  await_end "a click after the shape file's message"
  if [[ $case_name == closed-* ]]; then
    [[ $code -eq 3 ]] || fail "exit code $code, not 3: the shape file missing, its descriptors closed"
    echo "exit code $code with standard output and error closed"
  else
    expect_end 3 "^Can't open shape file for reading$" "the shape file missing"
  fi
  ;;
client-killed | window-destroyed | server-ended)
  start_display
  cd "$build"
  ./vortane >/dev/null 2>"$work/game.err" &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --name '^Vortane( - |$)' | head -1) || fail "no window appeared on $DISPLAY"
  sleep 0.5 # the About panel is up
  # Each loss named for what it was.
  case $case_name in
  client-killed)
    xdotool windowkill "$window"
    why="the connection to the X server broke"
    ;;
  window-destroyed)
    "$build/destroy_window" "$window"
    why="another program destroyed the window"
    ;;
  server-ended)
    kill "$xvfb_pid"
    xvfb_pid=""
    why="the connection to the X server broke"
    ;;
  esac
  await_end "after the display was lost"
  expect_end 6 "^vortane: the display was lost \($why\)$" "$case_name"
  ;;
closed-depth-8)
  display_depth=8 start_display
  cd "$build"
  ./vortane </dev/null >&- 2>&- &
  game_pid=$!
  await_end "on a display of 8 bits a pixel, its descriptors closed"
  [[ $code -eq 4 ]] || fail "exit code $code, not 4: a display of 8 bits a pixel, its descriptors closed"
  ;;
depth-8)
  display_depth=8 start_display
  cd "$build"
  ./vortane >/dev/null 2>"$work/game.err" &
  game_pid=$!
  await_end "on a display of 8 bits a pixel"
  expect_end 4 "^vortane: the display's colour depth of 8 bits a pixel is not supported" "a display of 8 bits a pixel"
  ;;
memory-sound)
  if grep -q '^VORTANE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "a sanitizer build cannot run in a small address space: not judged here"
    exit 77
  fi
  start_display
  cd "$build"
  for mib in 28 30 32 34 36 38; do
    env -u SDL_AUDIODRIVER prlimit --as=$((mib << 20)) ./vortane >/dev/null 2>"$work/game.err" &
    game_pid=$!
    for _ in $(seq 30); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game_pid" 2>/dev/null; then
      echo "the game plays in $mib MiB"
      kill "$game_pid"
      wait "$game_pid" 2>/dev/null || true
      game_pid=""
      continue
    fi
    await_end "in $mib MiB"
    expect_end 1 "^Not enough memory to allocate picture buffer$" "out of memory in $mib MiB with the system's sound"
  done
  ;;
memory-start | memory-resize)
  # The sanitizers reserve far more address space than the game uses.
  if grep -q '^VORTANE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "a sanitizer build cannot run in a small address space: not judged here"
    exit 77
  fi
  limit_kib=24576
  [[ $case_name == memory-resize ]] && limit_kib=40960
  start_display
  cd "$build"
  prlimit --as=$((limit_kib * 1024)) ./vortane >/dev/null 2>"$work/game.err" &
  game_pid=$!
  # A window, or the end.
  window=""
  for _ in $(seq 300); do
    window=$(xdotool search --name '^Vortane( - |$)' 2>/dev/null | head -1) || true
    [[ -n $window ]] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  # The lower right of the picture, which a picture frozen at the old size
  # would leave black. The window goes when the game ends, at any moment:
  # the looks are made in a shell of their own, which stops at the first
  # that fails.
  resize_and_look() (
    geometry
    corner=(250 150 60 40)
    holds_soon about_shown
    before=$(brightness now "${corner[@]}")
    resize_window 1600 1200
    sleep 2
    kill -0 "$game_pid" 2>/dev/null || exit 0
    shot now
    after=$(brightness now "${corner[@]}")
    echo "the lower right of the picture: $before bright at the old size, $after at 1600 x 1200"
    above "$after" "$(awk -v b="$before" 'BEGIN { print b * 0.8 }')" || exit 3
    echo "the game plays on at 1600 x 1200 in $limit_kib KiB"
  )
  if [[ $case_name == memory-resize && -n $window ]] && kill -0 "$game_pid" 2>/dev/null; then
    looked=0
    resize_and_look 2>"$work/looks.err" || looked=$?
    if kill -0 "$game_pid" 2>/dev/null; then
      ((looked != 3)) || fail "the game went on in $limit_kib KiB, but its picture did not follow the window"
      ((looked == 0)) || fail "the game went on, but its window could not be looked at: $(cat "$work/looks.err")"
      echo "1 passed, 0 failed"
      exit 0
    fi
  fi
  if [[ $case_name == memory-start ]] && kill -0 "$game_pid" 2>/dev/null; then
    sleep 2
    if kill -0 "$game_pid" 2>/dev/null; then
      echo "the game plays in $limit_kib KiB"
      echo "1 passed, 0 failed"
      exit 0
    fi
  fi
  await_end "in $limit_kib KiB"
  expect_end 1 "^Not enough memory to allocate picture buffer$" "out of memory in $limit_kib KiB"
  ;;
*) fail "no such case: $case_name" ;;
esac
echo "1 passed, 0 failed"
