#!/usr/bin/env bash
# Plays the built game in a real X window, as a person would: starts it
# under Xvfb, clicks with xdotool, and checks screenshots and the exit code.
#   real_window_test.sh BUILD_FOLDER [COMMAND...]
# COMMAND starts the game (default ./vortane in BUILD_FOLDER; the Windows
# build's test passes Wine and vortane.exe).
set -euo pipefail

build=$(cd "$1" && pwd)
shift
game=("$@")
[[ ${#game[@]} -gt 0 ]] || game=(./vortane)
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

# A display of our own.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

cd "$build"
# In a sanitizer build the X and GL libraries leave allocations at exit
# that are theirs, not the game's; the address checks stay on.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
SDL_AUDIODRIVER=dummy "${game[@]}" >"$work/game.out" 2>&1 &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Vortane$' | head -1) || fail "no window appeared"
read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
echo "window $window: ${width} x ${height}"

# Where game pixel (x, y) lies in the window: the largest 4:3 rectangle, centred.
image_w=$width image_h=$((width * 3 / 4))
if ((image_h > height)); then image_h=$height image_w=$((height * 4 / 3)); fi
left=$(((width - image_w) / 2)) top=$(((height - image_h) / 2))
at() { echo $((left + (2 * $1 + 1) * image_w / 640)) $((top + (2 * $2 + 1) * image_h / 400)); }
click() { # x y [button]
  read -r wx wy < <(at "$1" "$2")
  xdotool mousemove --window "$window" "$wx" "$wy" click "${3:-1}"
}
shot() { import -window "$window" "$work/$1.png"; }
# Mean brightness (0-1) of a game rectangle x y width height in a screenshot.
brightness() {
  read -r x0 y0 < <(at "$2" "$3")
  read -r x1 y1 < <(at $(($2 + $4 - 1)) $(($3 + $5 - 1)))
  convert "$work/$1.png" -crop "$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0" -colorspace Gray -format '%[fx:mean]' info:
}
# Share of a game rectangle's pixels within reach of one palette entry's colour.
colour_share() { # shot entry x y w h
  local entry=$2 r g b
  read -r r g b < <(od -An -tu1 -j $((entry * 3)) -N3 VORTANE2.VGA)
  read -r x0 y0 < <(at "$3" "$4")
  read -r x1 y1 < <(at $(($3 + $5 - 1)) $(($4 + $6 - 1)))
  convert "$work/$1.png" -crop "$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0" -fuzz 12% -fill black \
    +opaque "rgb($((r * 255 / 63)),$((g * 255 / 63)),$((b * 255 / 63)))" -fill white -opaque "rgb($((r * 255 / 63)),$((g * 255 / 63)),$((b * 255 / 63)))" \
    -colorspace Gray -format '%[fx:mean]' info:
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Retries a check on fresh screenshots until it holds, for up to ten
# seconds: the game's animations take their time, the machine may be slow.
eventually() { # description command...
  local what=$1
  shift
  for _ in $(seq 40); do
    shot now
    "$@" && return 0
    sleep 0.25
  done
  fail "$what"
}
dice_on_table() {
  for n in "$@"; do above "$(brightness now $((32 * n)) 14 17 14)" 0.45 || return 1; done
}
slot_empty() { above 0.2 "$(brightness now $((32 * $1)) 14 17 14)"; }
about_shown() { above "$(brightness now 140 75 40 10)" 0.1; }
digits_in_colour() { above "$(colour_share now "$1" "$2" "$3" 24 8)" 0.05; }

eventually "the About panel is not shown" about_shown
cp "$work/now.png" "$work/about.png"
click 10 190 # closes the About panel
eventually "the About panel did not close" slot_empty 1
click 277 15 # the cup: five dice roll out (2.6 s)
eventually "the five dice did not roll out" dice_on_table 1 2 3 4 5
click 40 20 # die 1 back into the cup (0.5 s)
eventually "die 1 did not go back into the cup" slot_empty 1
dice_on_table 2 3 4 5 || fail "the other dice moved"
click 277 15 # rolls die 1 again
eventually "die 1 did not roll out again" dice_on_table 1
click 150 176 # records Chance in player 1's column; the turn passes
eventually "no digits in player 1's colour on the Chance row" digits_in_colour 4 110 173
eventually "the dice did not leave the table after the turn" slot_empty 3

click 277 158 # the Exit button
eventually "the exit panel is not shown" about_shown
click 150 100 3 # right button: leave
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after the right click on the exit panel"
code=0
wait "$game_pid" || code=$?
game_pid=""
[[ $code -eq 0 ]] || fail "exit code $code: $(cat "$work/game.out")"
echo "1 passed, 0 failed"
