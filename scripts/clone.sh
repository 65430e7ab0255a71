# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# `clone_top FOLDER`: whether FOLDER is the top of a git clone, not an
# unpacked source archive (which may lie inside another clone's folder,
# whose history and files are not its own).
# Source it: source "$root/scripts/clone.sh"
clone_top() {
  [[ $(git -C "$1" rev-parse --show-toplevel 2>/dev/null) == "$(cd "$1" && pwd -P)" ]]
}
