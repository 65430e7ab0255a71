# Shared by the real-window tests: a display of their own, the game in it,
# and the eyes and hands of a player. Source it, then call start_display
# and start_game.
#   start_display [WINDOW_MANAGER]   Xvfb at 1280 x 1024, optionally with a window manager
#   start_game BUILD_FOLDER [COMMAND...]   the built game (or COMMAND) in the build folder, its window in $window

work=$(mktemp -d)
game_pid=""
xvfb_pid=""
wm_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # A busy machine may take its time to start the server.
  for _ in $(seq 300); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
  if [[ -n "${1:-}" ]]; then
    "$1" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    # The manager is up once it names itself on the root window.
    for _ in $(seq 300); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  fi
}

start_game() { # BUILD_FOLDER [COMMAND...], the command ./vortane unless named
  cd "$1"
  shift
  local game=("$@")
  [[ ${#game[@]} -gt 0 ]] || game=(./vortane)
  # In a sanitizer build the X libraries leave allocations at exit that
  # are theirs, not the game's; the address checks stay on.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
  SDL_AUDIODRIVER=dummy "${game[@]}" >"$work/game.out" 2>&1 &
  game_pid=$!
  window=$(timeout 10 xdotool search --sync --name '^Vortane$' | head -1) || fail "no window appeared"
  measure_window
}

measure_window() {
  read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
  # Where game pixel (x, y) lies in the window: the largest 4:3 rectangle, centred.
  image_w=$width image_h=$((width * 3 / 4))
  if ((image_h > height)); then image_h=$height image_w=$((height * 4 / 3)); fi
  left=$(((width - image_w) / 2)) top=$(((height - image_h) / 2))
}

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
  local rgb="rgb($((r * 255 / 63)),$((g * 255 / 63)),$((b * 255 / 63)))"
  read -r x0 y0 < <(at "$3" "$4")
  read -r x1 y1 < <(at $(($3 + $5 - 1)) $(($4 + $6 - 1)))
  convert "$work/$1.png" -crop "$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0" -fuzz 12% -fill black \
    +opaque "$rgb" -fill white -opaque "$rgb" -colorspace Gray -format '%[fx:mean]' info:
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

# Waits for the game to end and checks its exit code.
expect_exit() { # code
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
  local code=0
  wait "$game_pid" || code=$?
  game_pid=""
  [[ $code -eq $1 ]] || fail "exit code $code, not $1: $(cat "$work/game.out")"
}
