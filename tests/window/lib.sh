# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# What the real-window tests share: a display of their own, the game in a
# window on it, xdotool input at game pixels, and looks at the window
# through window_grab and ImageMagick. Sourced by a test with
#   source "$(dirname "$0")/lib.sh"
#   start_display [WINDOW_MANAGER]        Xvfb at $screen_size (1600x1200), 24 bits a pixel or
#                                         $display_depth, optionally with a window manager; the
#                                         root black, or in two colours when $root_pattern is set
#   start_game BUILD_FOLDER [COMMAND...]  the game (./vortane unless COMMAND), its window in $window
#   start_weston [WIDTHxHEIGHT]           weston on that display (its X11 backend, drawn by pixman
#                                         on the CPU, the kiosk shell): the game started after it
#                                         plays there through SDL's Wayland driver, full size in
#                                         weston's output window (960x720 unless told), $window
# (start_game starts a bare display when none was started.) Checks collect
# their failures; finish prints them and sets the exit code.

set -euo pipefail

# A test whose verdict hangs on the machine's speed (a click that must land
# while the dice roll, pictures that must reach the window) calls
# cannot_judge when the machine was too slow to tell: it says so, and the
# test runs once more from the start. Only a second such run fails.
cannot_judge_exit=75
if [[ -z ${VORTANE_WINDOW_RUN:-} ]]; then
  status=0
  VORTANE_WINDOW_RUN=1 "$BASH" "$0" "$@" || status=$?
  if ((status == cannot_judge_exit)); then
    echo "the machine was too slow to judge; trying again, once"
    status=0
    VORTANE_WINDOW_RUN=2 "$BASH" "$0" "$@" || status=$?
    if ((status == cannot_judge_exit)); then
      echo "FAIL: the machine was too slow to judge, twice" >&2
      status=1
    fi
  fi
  exit "$status"
fi

work=$(mktemp -d)
game_pid=""
xvfb_pid=""
wm_pid=""
failures=()
game_prefix=() # a command that starts the game, such as taskset
game_window=(--name '^Vortane( - |$)') # how xdotool finds the X window that shows the game
weston_pid=""
helper_pids=() # more processes of the test's own, ended with it
cleanup() {
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A failure that makes the rest of the test meaningless.
fail() {
  echo "FAIL: $*" >&2
  for f in "${failures[@]}"; do echo "FAIL: $f" >&2; done
  exit 1
}
# A failure after which the test goes on to its next check.
check_failed() {
  echo "check failed: $*" >&2
  failures+=("$*")
}
# The machine was too slow for this run to tell a fault from a delay.
cannot_judge() {
  echo "cannot judge (run ${VORTANE_WINDOW_RUN}): $*" >&2
  exit "$cannot_judge_exit"
}
# Milliseconds that a process has spent ready to run but waiting for a CPU,
# so far: what a loaded machine took from it.
runqueue_wait_ms() { # pid
  local wait_ns=0
  [[ -r /proc/$1/schedstat ]] && read -r _ wait_ns _ < "/proc/$1/schedstat"
  echo $((wait_ns / 1000000))
}
finish() {
  if ((${#failures[@]} > 0)); then
    for f in "${failures[@]}"; do echo "FAIL: $f" >&2; done
    exit 1
  fi
  echo "passed"
}

# A display of our own. A screen larger than the window leaves room to
# resize it.
# shellcheck disable=SC2120 # the window manager is optional
start_display() { # [window_manager]
  exec 3>"$work/display"
  # -noreset: by default the server resets when its last client leaves,
  # and drops a client that connected meanwhile; the test's own tools
  # come and go, and the next one would fail to open the display.
  Xvfb -displayfd 3 -noreset ${root_pattern:+-retro} -screen 0 "${screen_size:-1600x1200}x${display_depth:-24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # A busy machine may take its time to start the server.
  for _ in $(seq 300); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  if [[ -n "${1:-}" ]]; then
    "$1" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    # The manager is up once it names itself on the root window.
    for _ in $(seq 300); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    manager_serving "$1"
  fi
}

# Openbox names itself before it reads its first events: a window mapped
# in that moment can wait, unmapped, until some later event wakes the
# manager, which may never come. A window of the test's own, managed,
# shows the manager is past that; a root property changed meanwhile is
# the event that wakes it.
manager_serving() { # manager
  xmessage -name vortane-test-probe -geometry +0+0 probe >"$work/probe.log" 2>&1 &
  local probe=$! managed=""
  for _ in $(seq 300); do
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '0x' && managed=1 && break
    kill -0 "$wm_pid" 2>/dev/null || break # a manager that did not start is the caller's to judge
    xprop -root -f _VORTANE_TEST_WAKE 8s -set _VORTANE_TEST_WAKE 1
    sleep 0.1
  done
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  [[ -n $managed ]] || ! kill -0 "$wm_pid" 2>/dev/null ||
    fail "$1 did not manage a window: $(cat "$work/wm.log" "$work/probe.log")"
}

# Starts the game from the build folder (or COMMAND there); sets window
# and the geometry.
start_game() { # build_folder [command...]
  build=$(cd "$1" && pwd)
  shift
  local game=("$@")
  [[ ${#game[@]} -gt 0 ]] || game=(./vortane)
  grabber="$build/window_grab"
  [[ -n "$xvfb_pid" ]] || start_display
  cd "$build"
  # In a sanitizer build the X and GL libraries leave allocations at exit
  # that are theirs, not the game's; the address checks stay on.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
  SDL_AUDIODRIVER=dummy "${game_prefix[@]}" "${game[@]}" >"$work/game.out" 2>&1 &
  game_pid=$!
  window=$(timeout 30 xdotool search --sync "${game_window[@]}" | head -1) ||
    fail "no window appeared; the game said: $(cat "$work/game.out"); the server: $(kill -0 "$xvfb_pid" 2>/dev/null && echo running || echo ended) $(cat "$work/xvfb.log")"
  geometry
}

# A Wayland compositor for the game, drawing on the CPU into a window of
# this X display, so that window_grab and xdotool reach the game through
# it as through any window. The kiosk shell gives the game's window the
# whole output.
start_weston() { # [widthxheight]
  [[ -n "$xvfb_pid" ]] || start_display
  local size=${1:-960x720}
  mkdir -m 700 "$work/wayland"
  # Weston's X11 backend ends each frame by a timer 10 ms after it began
  # to repaint, and begins the next one its repaint window (7 ms) before the
  # refresh after that: every 19.7 ms, 51 frames a second. A window of 10
  # ms gives the 60 frames of its mode, as a display's refresh would.
  printf '[core]\nrepaint-window=10\n' >"$work/weston.ini"
  XDG_RUNTIME_DIR="$work/wayland" weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman \
    --width="${size%x*}" --height="${size#*x}" --shell=kiosk-shell.so --socket=wayland-vortane --idle-time=0 \
    >"$work/weston.log" 2>&1 &
  weston_pid=$!
  for _ in $(seq 300); do [[ -S "$work/wayland/wayland-vortane" ]] && break; sleep 0.1; done
  [[ -S "$work/wayland/wayland-vortane" ]] || fail "weston did not start: $(cat "$work/weston.log")"
  game_prefix=(env XDG_RUNTIME_DIR="$work/wayland" WAYLAND_DISPLAY=wayland-vortane SDL_VIDEODRIVER=wayland)
  game_window=(--class '^Weston Compositor$')
}

# The window's size, and where the image lies in it: the largest 4:3
# rectangle, centred.
geometry() {
  read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
  image_w=$width image_h=$((width * 3 / 4))
  if ((image_h > height)); then image_h=$height image_w=$((height * 4 / 3)); fi
  left=$(((width - image_w) / 2)) top=$(((height - image_h) / 2))
}

# Resizes the window and waits until the X server says it has that size.
resize_window() { # width height
  xdotool windowsize "$window" "$1" "$2"
  for _ in $(seq 50); do
    geometry
    [[ "$width" -eq "$1" && "$height" -eq "$2" ]] && return 0
    sleep 0.1
  done
  fail "the window did not take the size $1 x $2 (it is $width x $height)"
}

# The window pixel at the centre of game pixel (x, y).
at() { echo $((left + (2 * $1 + 1) * image_w / 640)) $((top + (2 * $2 + 1) * image_h / 400)); }
move() { # x y: the pointer onto game pixel (x, y)
  read -r wx wy < <(at "$1" "$2")
  xdotool mousemove --window "$window" "$wx" "$wy"
}
click() { # x y [button]
  read -r wx wy < <(at "$1" "$2")
  xdotool mousemove --window "$window" "$wx" "$wy" click "${3:-1}"
}
# Sets moves to xdotool's commands for a mouse moved over the screen's far
# corner, away from the window: PAIRS times there and back, a millisecond
# apart. Relative moves, as a mouse makes them (xdotool's moves to a place
# warp the pointer, and a warp is no motion of a device).
far_moves() { # pairs
  local size=${screen_size:-1600x1200} i
  moves=(mousemove $((${size%x*} - 200)) $((${size#*x} - 100)))
  for ((i = 0; i < $1; i++)); do
    moves+=(mousemove_relative -- 3 1 sleep 0.001 mousemove_relative -- -3 -1 sleep 0.001)
  done
}
# The window rectangle "X Y WIDTH HEIGHT" that game rectangle x y w h covers.
window_rect() {
  read -r x0 y0 < <(at "$1" "$2")
  read -r x1 y1 < <(at $(($1 + $3 - 1)) $(($2 + $4 - 1)))
  echo "$x0 $y0 $((x1 - x0 + 1)) $((y1 - y0 + 1))"
}

# window_grab on a game rectangle: grab NAME [options] x y w h writes its
# figures to $work/NAME.txt; field NAME figure reads one back.
grab() {
  [[ -x "$grabber" ]] || fail "$grabber is missing"
  local name=$1
  shift
  local n=$#
  local options=("${@:1:n-4}")
  # shellcheck disable=SC2046
  "$grabber" "${options[@]}" "$window" $(window_rect "${@:n-3:4}") >"$work/$name.txt" ||
    fail "window_grab failed: $(cat "$work/$name.txt")"
}
field() { sed -n "s/^$2=//p" "$work/$1.txt"; }
# Whether game rectangle x y w h shows exactly the picture saved in
# $work/NAME.ppm (by grab with --save "$work/NAME.ppm").
shows() { # NAME x y w h
  grab shows --reference "$work/$1.ppm" "${@:2}"
  [[ "$(field shows like_reference)" -eq 1 ]]
}

# A window that is unmapped or lies partly off the screen cannot be read;
# the first such failure says where the window was.
shot() {
  import -window "$window" "$work/$1.png" 2>"$work/import.err" && return 0
  if [[ -z ${shot_failure_told:-} ]]; then
    shot_failure_told=1
    echo "the window could not be read: $(head -1 "$work/import.err")" >&2
    xwininfo -id "$window" | grep -E 'Absolute|Width|Height|Map State' >&2 || true
  fi
  return 1
}
# Mean brightness (0-1) of a game rectangle x y width height in a screenshot.
brightness() {
  read -r x y w h < <(window_rect "${@:2}")
  convert "$work/$1.png" -crop "${w}x${h}+$x+$y" -colorspace Gray -format '%[fx:mean]' info:
}
# Share of a game rectangle's pixels within reach of one palette entry's colour.
colour_share() { # shot entry x y w h
  local entry=$2 r g b colour
  read -r r g b < <(od -An -tu1 -j $((entry * 3)) -N3 "$build/VORTANE2.VGA")
  colour="rgb($((r * 255 / 63)),$((g * 255 / 63)),$((b * 255 / 63)))"
  read -r x y w h < <(window_rect "${@:3}")
  convert "$work/$1.png" -crop "${w}x${h}+$x+$y" -fuzz 12% -fill black +opaque "$colour" -fill white \
    -opaque "$colour" -colorspace Gray -format '%[fx:mean]' info:
}
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Busy loops, ended with the run: a machine whose cores are all taken.
# Waits until the load average has risen above the given figure
# (or two minutes).
busy_cores() { # loops rise_above
  for _ in $(seq "$1"); do
    bash -c 'while :; do :; done' &
    helper_pids+=($!)
  done
  for _ in $(seq 60); do
    above "$(cut -d' ' -f1 /proc/loadavg)" "$2" && break
    sleep 2
  done
}

# Retries a check on fresh screenshots until it holds, for up to ten
# seconds: the game's animations take their time, the machine may be slow.
holds_soon() { # command...
  for _ in $(seq 40); do
    shot now
    "$@" && return 0
    sleep 0.25
  done
  return 1
}
eventually() { # description command...
  holds_soon "${@:2}" || fail "$1"
}
# The same, for a check whose failure the test reports and goes past.
eventually_or_report() { # description command...
  holds_soon "${@:2}" || check_failed "$1"
}
# A check that must still hold after a while, for one that something late
# could break: looked at for two seconds.
stays() { # description command...
  local what=$1
  shift
  for _ in $(seq 8); do
    shot now
    "$@" || {
      check_failed "$what"
      return 0
    }
    sleep 0.25
  done
}

die_on_table() { above "$(brightness now $((32 * $1)) 14 17 14)" 0.45; }
dice_on_table() {
  for n in "$@"; do die_on_table "$n" || return 1; done
}
slot_empty() { above 0.2 "$(brightness now $((32 * $1)) 14 17 14)"; }
slots_empty() {
  for n in "$@"; do slot_empty "$n" || return 1; done
}
# The face of die N as the last screenshot shows it: its pips counted,
# inside its border (the ace's red pip is as dark as the others).
face_shown() { # n
  local x y w h
  read -r x y w h < <(window_rect $((32 * $1 + 2)) 15 13 12)
  convert "$work/now.png" -crop "${w}x${h}+$x+$y" +repage -colorspace Gray -threshold 55% -negate \
    -define connected-components:verbose=true -define connected-components:area-threshold=4 \
    -connected-components 8 null: | grep -c 'gray(255)'
}
faces_shown() { for n in 1 2 3 4 5; do face_shown "$n"; done | paste -sd ' '; }
about_shown() { above "$(brightness now 140 75 40 10)" 0.1; }
digits_in_colour() { above "$(colour_share now "$1" "$2" "$3" 24 8)" 0.05; }
# A text page (general help or a box's help) blanks the whole table, the
# light box titles too.
text_page_shown() { above 0.4 "$(brightness now 5 37 95 150)"; }
table_shown() { above "$(brightness now 5 37 95 150)" 0.4; }
# The hand is drawn: nothing else in the window is pure white. The game
# hides it while the dice move and shows it again when it waits for a
# click; a click sent before that goes nowhere, as it should.
hand_shown() { [[ $(convert "$work/now.png" -fill black +opaque white -format '%[fx:mean>0]' info:) == 1 ]]; }
# Before a click that follows dice that moved: waits until the game waits.
hand_back() { # [what failed]
  eventually "${1:-the hand did not come back after the dice moved}" hand_shown
}

# Waits up to ten seconds for the game to end; sets game_exit to its exit
# code, or to "running".
wait_for_exit() {
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then
    game_exit=running
    return
  fi
  game_exit=0
  wait "$game_pid" || game_exit=$?
  game_pid=""
}

# Waits for the game to end with the given exit code.
expect_exit() { # code
  wait_for_exit
  [[ $game_exit != running ]] || fail "the game did not end"
  [[ $game_exit -eq $1 ]] || fail "exit code $game_exit, not $1: $(cat "$work/game.out")"
}

# The About panel of the first game, closed; the table waits for a click.
close_about() {
  eventually "the About panel is not shown" about_shown
  click 10 190
  eventually "the About panel did not close" slot_empty 1
  hand_back "the hand is not drawn after the About panel closed"
}
