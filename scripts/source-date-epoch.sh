# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Reproducible builds: every time stamp that goes into a package (the zip's
# and the .deb's entries, the installer's, vortane.exe's PE header, the
# source archive's) is SOURCE_DATE_EPOCH, by default the time of the last
# commit.
# Source it after setting root: source "$root/scripts/source-date-epoch.sh"
# shellcheck source=clone.sh
source "${root:?}/scripts/clone.sh"
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  # A clone: its last commit.
  if clone_top "$root"; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
  else
    # An unpacked source archive, whose files all carry the time of its
    # commit: the newest of them, past what builds make in the tree.
    SOURCE_DATE_EPOCH=$(find "$root" \( -path "$root/build*" -o -path "$root/dist" -o -path "$root/web/out" \
      -o -name node_modules \) -prune -o -type f -printf '%T@\n' | sort -n | tail -1)
    SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH%.*}
  fi
fi
export SOURCE_DATE_EPOCH
