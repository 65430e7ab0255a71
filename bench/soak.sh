#!/usr/bin/env bash
# The soak run: the built game in a real X window under Xvfb, pressed at
# random with xdotool for a set time - the left and middle buttons, clicks
# and drags, on the cup, the dice, the sheet, the buttons and anywhere in
# the window, bars included. Prints the presses, the game's CPU and its
# resident memory at the start and at the end; fails if the game ended.
#   bench/soak.sh BUILD_FOLDER [SECONDS]   (default 60; SOAK_SECONDS too)
# The right button is left out: it leaves through the exit panel.
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=${2:-${SOAK_SECONDS:-60}}
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "soak: $tool is missing (scripts/ensure-deps.sh window); skipped"; exit 0; }
done
source "$(dirname "$0")/../tests/window/lib.sh"
# The click regions, as the art tool wrote them from the game's layout.
# shellcheck source=/dev/null
source "$build/layout.sh"
start_game "$build"
sleep 1 # the About panel is up

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status"; }
now_ms() { date +%s%3N; }

# Where game pixel (x, y) lies in the window: the largest 4:3 rectangle, centred.
image_w=$width image_h=$((width * 3 / 4))
if ((image_h > height)); then image_h=$height image_w=$((height * 4 / 3)); fi
left=$(((width - image_w) / 2)) top=$(((height - image_h) / 2))
at() { echo $((left + (2 * $1 + 1) * image_w / 640)) $((top + (2 * $2 + 1) * image_h / 400)); }
pick() { echo $(($1 + RANDOM % ($2 - $1 + 1))); }
in_region() { at "$(pick "$1" "$2")" "$(pick "$3" "$4")"; } # x_from x_to y_from y_to
# One random place: mostly what a player clicks, some of anything.
place() {
  case $((RANDOM % 8)) in
  0 | 1) in_region "${cup_region[@]}" ;;                            # the cup
  2) in_region "${dice_region[@]}" ;;                               # the dice
  3 | 4) in_region "${sheet_region[@]}" ;;                          # the sheet
  5)                                                                # About, New game, Help
    read -ra button <<<"${button_regions[$(pick 0 2)]}"
    in_region "${button[@]}"
    ;;
  6) echo "$(pick 0 $((width - 1)))" "$(pick 0 $((height - 1)))" ;; # anywhere, bars included
  *) at "$(pick 0 319)" "$(pick 0 199)" ;;
  esac
}

start_cpu=$(cpu_ticks) start_rss=$(rss_kib) start_ms=$(now_ms)
deadline_ms=$((start_ms + seconds * 1000))
presses=0
while (($(now_ms) < deadline_ms)); do
  # A batch of presses in one xdotool run: the tool's start costs more than a press.
  args=()
  for _ in $(seq 40); do
    read -r x y < <(place)
    button=1
    ((RANDOM % 8 == 0)) && button=2
    args+=(mousemove --window "$window" "$x" "$y" mousedown "$button")
    if ((RANDOM % 6 == 0)); then
      read -r x y < <(place)
      args+=(mousemove --window "$window" "$x" "$y")
    fi
    args+=(mouseup "$button" sleep 0.02)
    presses=$((presses + 1))
  done
  xdotool "${args[@]}"
  kill -0 "$game_pid" 2>/dev/null || { echo "soak: the game ended after $presses presses: $(cat "$work/game.out")" >&2; exit 1; }
done
end_cpu=$(cpu_ticks) end_rss=$(rss_kib) end_ms=$(now_ms)

wall=$(awk -v a="$start_ms" -v b="$end_ms" 'BEGIN { printf "%.1f", (b - a) / 1000 }')
echo "Soak: the game in a real window (Xvfb, ${width} x ${height}), random presses for ${wall} s"
echo "  presses:           $presses ($(awk -v p="$presses" -v w="$wall" 'BEGIN { printf "%.1f", p / w }') a second)"
echo "  CPU of the game:   $(awk -v c=$((end_cpu - start_cpu)) -v t="$ticks" -v w="$wall" 'BEGIN { printf "%.1f", 100 * c / t / w }') % of one core over the run"
echo "  resident memory:   $start_rss KiB at the start, $end_rss KiB at the end"
echo "  the game still runs"
