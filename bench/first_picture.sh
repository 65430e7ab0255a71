#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# How soon the game's own first picture (the table behind the About
# panel) reaches its window after the exec, beside a trivial X client's
# (xeyes, or xmessage where xeyes is missing), on a display of its own
# (Xvfb, no window manager): RUNS starts of each, one after the other,
# watched by bench_first_picture. A picture is what shows in more than
# one colour; the blank window that the X server paints black when the
# game maps it is a detail beside it. Prints the medians and the upper
# quartiles of both, and the ratio of the medians; the bar is 1.3. The game
# looks for its sound device as it would on the player's machine (SDL's
# choice, unless SDL_AUDIODRIVER says otherwise).
#   bench/first_picture.sh BUILD_FOLDER [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-21}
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
# The median and the upper quartile of a column of numbers.
quartiles() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[int((3 * NR + 3) / 4)] }'; }
cd "$build"
for run in $(seq "$runs"); do
  "$tool" "$peer_name" "${peer[@]}" >"$work/peer.txt" 2>/dev/null || true
  "$tool" Vortane ./vortane >"$work/game.txt" || true
  field peer first_picture_ms >>"$work/peer.all"
  field game first_picture_ms >>"$work/game.all"
  field game blank_ms >>"$work/blank.all"
  echo "run $run: ${peer[0]} $(field peer first_picture_ms) ms; the game's window mapped at" \
    "$(field game mapped_ms) ms, blank at $(field game blank_ms) ms, its picture $(field game first_picture_ms) ms"
done
read -r peer_ms peer_q3 < <(quartiles <"$work/peer.all")
read -r game_ms game_q3 < <(quartiles <"$work/game.all")
read -r blank_ms _ < <(quartiles <"$work/blank.all")
awk -v p="$peer_ms" -v pq="$peer_q3" -v g="$game_ms" -v gq="$game_q3" -v b="$blank_ms" -v who="${peer[0]}" \
  -v n="$runs" -v l="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  printf "first picture (%d starts): the game %.1f ms from the exec (upper quartile %.1f), %s %.1f ms (%.1f), ratio %.2f (bar 1.3); the blank window %.1f ms (load %s)\n", n, g, gq, who, p, pq, (p > 0 ? g / p : 0), b, l
}'
