# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Reproducible builds: every time stamp that goes into a package (the zip's
# and the .deb's entries, the installer's, vortane.exe's PE header) is
# SOURCE_DATE_EPOCH, by default the time of the last commit.
# Source it after setting root: source "$root/scripts/source-date-epoch.sh"
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "${root:?}" log -1 --format=%ct 2>/dev/null || true)
  if [[ -z $SOURCE_DATE_EPOCH ]]; then
    # Not a clone (an unpacked source archive): its newest file.
    SOURCE_DATE_EPOCH=$(find "$root" -path "$root/build*" -prune -o -type f -printf '%T@\n' | sort -n | tail -1)
    SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH%.*}
  fi
fi
export SOURCE_DATE_EPOCH
