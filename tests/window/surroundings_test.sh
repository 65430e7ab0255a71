#!/usr/bin/env bash
# The built game where its surroundings fail it, judged from outside by its
# exit code and its line on standard error:
#   surroundings_test.sh BUILD_FOLDER CASE
# fifo-picture     a FIFO in place of the picture file: the message, a key
#                  ends the game with 3 (a FIFO once held it in the open)
# no-shapes-click  the shape file missing: its own message, and a click
#                  ends the game with 3 (no key is needed)
# client-killed    another program kills the game's X connection (xkill)
# window-destroyed another program destroys the game's window
# server-ended     the X server ends under the game
# offscreen-fatal  a fatal message under a video driver without a keyboard:
# dummy-fatal      the program ends after it instead of waiting for a key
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
  window=$(timeout 30 xdotool search --sync --name '^Vortane$' | head -1) || fail "no window appeared on $DISPLAY"
  # Keys typed before the message are not its key: press until it ends.
  for _ in $(seq 40); do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool key --window "$window" space 2>/dev/null || true
    sleep 0.25
  done
  await_end "a key after the picture file's message"
  expect_end 3 "^Can't open picture file for reading$" "a FIFO in place of the picture file"
  ;;
no-shapes-click)
  start_display
  mkdir "$work/play"
  cp "$build/VORTANE2.VGA" "$work/play/"
  cd "$work/play"
  "$build/vortane" >/dev/null 2>"$work/game.err" &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --name '^Vortane$' | head -1) || fail "no window appeared on $DISPLAY"
  # Clicks made before the message are not its end: click until it ends.
  for _ in $(seq 40); do
    kill -0 "$game_pid" 2>/dev/null || break
    xdotool mousemove --window "$window" 100 100 click 1 2>/dev/null || true
    sleep 0.25
  done
  await_end "a click after the shape file's message"
  expect_end 3 "^Can't open shape file for reading$" "the shape file missing"
  ;;
client-killed | window-destroyed | server-ended)
  start_display
  cd "$build"
  ./vortane >/dev/null 2>"$work/game.err" &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync --name '^Vortane$' | head -1) || fail "no window appeared on $DISPLAY"
  sleep 0.5 # the About panel is up
  case $case_name in
  client-killed) xdotool windowkill "$window" ;;
  window-destroyed) "$build/destroy_window" "$window" ;;
  server-ended)
    kill "$xvfb_pid"
    xvfb_pid=""
    ;;
  esac
  await_end "after the display was lost"
  expect_end 6 "^vortane: the display was lost \(.+\)$" "$case_name"
  ;;
*) fail "no such case: $case_name" ;;
esac
echo "1 passed, 0 failed"
