# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Step timing for the build scripts: `step NAME` starts a step and prints
# its name; each step's time is printed when the next starts and at exit.
# `quietly LOG COMMAND...` runs a step's command with its output into LOG,
# and when it fails shows the end of that output and the log's name.
# Source it: source "$root/scripts/steps.sh"
step_started=0
step() {
  step_end
  step_name=$1
  step_started=$(date +%s%N)
  echo "== $step_name"
}
step_end() {
  if [[ $step_started != 0 ]]; then
    local elapsed_ms=$((($(date +%s%N) - step_started) / 1000000))
    printf '   %s: %d.%01d s\n' "$step_name" $((elapsed_ms / 1000)) $((elapsed_ms % 1000 / 100))
  fi
  step_started=0
}
quietly() {
  local log=$1 status=0
  shift
  mkdir -p "$(dirname "$log")"
  "$@" >"$log" 2>&1 || status=$?
  if ((status)); then
    echo "   failed ($status): $*" >&2
    tail -n 60 "$log" | sed 's/^/   | /' >&2
    echo "   (all of its output: $log)" >&2
  fi
  return "$status"
}
trap 'step_end' EXIT
