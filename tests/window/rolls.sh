# Rolls of five dice watched from outside, for the tests and benchmarks
# that count what reaches the window. Sourced after lib.sh, once the
# game's table waits for a click:
#   watch_roll NAME   clicks the cup and watches the roll; sets
#     row_pictures   new pictures of the dice row (of 120 slide steps)
#     cup_pictures   new pictures of the cup's left end (of 16 shake frames)
#     roll_ms        from the roll's first picture to the hand's return
#     grabs_per_s    how fast window_grab could look
#     roll_cpu_ms    the game's CPU time over the roll
#   score_roll ROW    scores the dice on a row of the sheet; the turn passes
#   judgeable         whether the machine kept up well enough to judge the
#                     counts by; when not, says why in $unjudgeable
#   judge_roll WHAT   holds the last roll to the bars (100 pictures of the
#                     dice row, 12 of the cup); returns 1 when it could not
#   judged_sessions SESSION   runs the function SESSION (it returns 1 when a
#                     roll could not be judged), once more if so, and
#                     exits with 77 (skipped) when it could not twice;
#                     then the verdicts count as the test's checks
#   end_game          ends the game of a session
# shellcheck shell=bash
# The variables it sets are read by the scripts that source it, and it
# reads lib.sh's (work, image_h).
# shellcheck disable=SC2034,SC2154

roll_nominal_ms=2590 # 16 shake frames of 40 ms, 120 slide steps of 15 ms, five knocks of 30 ms

watch_roll() { # name
  local name=$1 clicker
  move 277 15 # the hand on the cup, where the click leaves it
  sleep 0.7
  (
    sleep 0.3
    xdotool click 1
  ) &
  clicker=$!
  # The dice row with the strip above it (part 1), the cup's left end
  # (part 2), and both without the hand (part 3): its first change is the
  # roll's first picture, not the press, which hides the hand 40 ms before
  # the roll starts. The whole rectangle ends with the hand's return.
  # A game pixel is image_h / 200 window pixels tall: in a large window
  # every pixel of a few in each direction sees every change.
  # shellcheck disable=SC2046
  grab "$name" --for 15000 --until-quiet 3500 --cpu-of "$game_pid" --every $((image_h / 800 + 1)) --part $(window_rect 32 0 217 28) \
    --part $(window_rect 256 0 20 40) --part $(window_rect 32 0 244 40) 32 0 267 40
  wait "$clicker"
  row_pictures=$(field "$name" part1_changes)
  cup_pictures=$(field "$name" part2_changes)
  local first last
  first=$(field "$name" part3_first_change_ms) last=$(field "$name" last_change_ms)
  ((first >= 0)) || fail "the roll ($name) never showed in the window: $(tr "\n" " " <"$work/$name.txt")"
  roll_ms=$((last - first))
  roll_cpu_ms=$(field "$name" part3_first_change_to_last_cpu_ms)
  grabs_per_s=$(($(field "$name" grabs) * 1000 / ($(field "$name" elapsed_ms) + 1)))
  eventually "the five dice did not roll out ($name)" dice_on_table 1 2 3 4 5
}

score_roll() { # row
  click 150 "$1"
  eventually "the turn did not pass after scoring on row $1" slots_empty 1 2 3 4 5
}

# A count of pictures says something only when the watcher could look at
# least three times a slide step and the machine is not loaded beyond
# twice its cores: on a machine so busy, a low count is the machine's, not
# the game's. (The roll's length seen from outside is no such sign: a
# window that starves shows its last picture late.)
judgeable() {
  unjudgeable=""
  local load
  load=$(cut -d' ' -f1 /proc/loadavg)
  if ((grabs_per_s < 200)); then
    unjudgeable="window_grab looked only $grabs_per_s times a second"
  elif above "$load" "$(($(nproc) * 2))"; then
    unjudgeable="the load average was $load on $(nproc) cores"
  fi
  [[ -z $unjudgeable ]]
}

roll_summary() { # what
  echo "$1: $row_pictures new pictures of the dice row, $cup_pictures of the cup; $roll_ms ms;" \
    "$grabs_per_s grabs a second; load $(cut -d' ' -f1-3 /proc/loadavg)"
}

roll_verdicts=()
judge_roll() { # what
  if ! judgeable; then
    echo "could not judge $1: $unjudgeable"
    return 1
  fi
  ((row_pictures >= 100)) ||
    roll_verdicts+=("$1 showed $row_pictures pictures of the dice row (at least 100 of its 120 slide steps should)")
  ((cup_pictures >= 12)) ||
    roll_verdicts+=("$1 showed $cup_pictures pictures of the cup (at least 12 of its 16 shake frames should)")
  return 0
}

judged_sessions() { # session_function
  if ! "$1"; then
    echo "the machine was too loaded to judge by; once more"
    roll_verdicts=()
    if ! "$1"; then
      echo "SKIPPED: the machine was too loaded to judge by, twice"
      exit 77
    fi
  fi
  for v in "${roll_verdicts[@]}"; do check_failed "$v"; done
}

end_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
