#!/usr/bin/env bash
# Records a session with the built vortane-record in a real X window, played
# with xdotool under Xvfb, and replays it with vortane-replay: every
# picture the window's program had at a mouse read must come back headless.
#   record_window_test.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
game_pid=""
xvfb_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

cd "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
SDL_AUDIODRIVER=dummy ./vortane-record "$work/session.txt" >"$work/game.out" 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Vortane$' | head -1) || fail "no window appeared"
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')

# Where game pixel (x, y) lies in the window: the largest 4:3 rectangle, centred.
image_w=$width image_h=$((width * 3 / 4))
if ((image_h > height)); then image_h=$height image_w=$((height * 4 / 3)); fi
left=$(((width - image_w) / 2)) top=$(((height - image_h) / 2))
click() { # x y [button]
  xdotool mousemove --window "$window" $((left + (2 * $1 + 1) * image_w / 640)) \
    $((top + (2 * $2 + 1) * image_h / 400)) click "${3:-1}"
}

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
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "vortane-record did not end after the right click on the exit panel"
code=0
wait "$game_pid" || code=$?
game_pid=""
[[ $code -eq 0 ]] || fail "exit code $code: $(cat "$work/game.out")"

reads=$(grep -c '^read ' "$work/session.txt")
grep -q '^random ' "$work/session.txt" || fail "the roll drew no random numbers"
out=$(./vortane-replay "$work/session.txt") || fail "$out"
echo "$out"
[[ $out == "replayed $reads reads, every picture as recorded; the program ended with 0" ]] || fail "unexpected: $out"
echo "1 passed, 0 failed"
