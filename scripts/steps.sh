# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Step timing for the build scripts: `step NAME` starts a step and prints
# its name; each step's time is printed when the next starts and at exit.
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
trap 'step_end' EXIT
