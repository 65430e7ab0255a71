#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# How soon the game's first picture reaches its window after the exec,
# beside a trivial X client's (xeyes, or xmessage where xeyes is missing),
# on a display of its own (Xvfb, no window manager): RUNS starts of each,
# one after the other, watched by bench_first_picture. Prints both medians
# and their ratio; the bar is 1.3. The game looks for its sound device as
# it would on the player's machine (SDL's choice, unless SDL_AUDIODRIVER
# says otherwise).
#   bench/first_picture.sh BUILD_FOLDER [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-11}
tool=$build/bench_first_picture
[[ -x $tool ]] || {
  echo "$tool is missing" >&2
  exit 1
}
peer=(xeyes)
command -v xeyes >/dev/null || peer=(xmessage -name peer -title peer "first picture")
peer_name=${peer[0]}
[[ $peer_name == xeyes ]] || peer_name=peer

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The root's old pattern of two colours: a window nothing has drawn into
# shows it, a blank black screen does not.
exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -retro -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || {
  echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
}
DISPLAY=":$(cat "$work/display")"
export DISPLAY

field() { sed -n "s/^$2=//p" "$work/$1.txt"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
cd "$build"
for run in $(seq "$runs"); do
  "$tool" "$peer_name" "${peer[@]}" >"$work/peer.txt" || true
  "$tool" Vortane ./vortane >"$work/game.txt" || true
  field peer first_picture_ms >>"$work/peer.all"
  field game first_picture_ms >>"$work/game.all"
  field game first_colours_ms >>"$work/colours.all"
  echo "run $run: ${peer[0]} $(field peer first_picture_ms) ms; the game mapped its window at" \
    "$(field game mapped_ms) ms, its first picture $(field game first_picture_ms) ms, the table" \
    "$(field game first_colours_ms) ms"
done
peer_ms=$(median <"$work/peer.all")
game_ms=$(median <"$work/game.all")
colours_ms=$(median <"$work/colours.all")
awk -v p="$peer_ms" -v g="$game_ms" -v c="$colours_ms" -v who="${peer[0]}" -v n="$runs" \
  -v l="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  printf "first picture (%d runs): median %.1f ms from the exec, %s %.1f ms, ratio %.2f (bar 1.3); the table %.1f ms (load %s)\n", n, g, who, p, (p > 0 ? g / p : 0), c, l
}'
