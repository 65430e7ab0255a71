#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Where no session bus runs, the game's start launches none: D-Bus would
# fork dbus-launch before the window opens, and leave a bus running on the
# display. An address the player gives is theirs, even one that asks for a
# bus to be launched. A dbus-launch of the test's own, first in PATH, tells
# whether it was started.
#   session_bus_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
# D-Bus launches a bus only on a machine with an id (a bare system may
# have none): there, neither row could tell.
if [[ ! -s /etc/machine-id && ! -s /var/lib/dbus/machine-id ]]; then
  echo "no machine id: D-Bus launches no bus here, so there is nothing to tell"
  exit 77
fi
mkdir "$work/bin"
cat >"$work/bin/dbus-launch" <<'LAUNCHER'
#!/bin/sh
echo "$*" >>"$LAUNCHED"
exit 1
LAUNCHER
chmod +x "$work/bin/dbus-launch"
export PATH="$work/bin:$PATH" LAUNCHED="$work/launched"
unset XDG_RUNTIME_DIR

# address given    whether dbus-launch runs
cases=(
  "none            no"
  "autolaunch:     yes"
)
for row in "${cases[@]}"; do
  read -r address launches <<<"$row"
  rm -f "$LAUNCHED"
  if [[ $address == none ]]; then unset DBUS_SESSION_BUS_ADDRESS; else export DBUS_SESSION_BUS_ADDRESS=$address; fi
  start_game "$1"
  eventually "$address: the About panel is not shown" about_shown
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  launched=no
  [[ -e $LAUNCHED ]] && launched=yes
  [[ $launched == "$launches" ]] ||
    check_failed "address $address: dbus-launch started: $launched, not $launches $(cat "$LAUNCHED" 2>/dev/null)"
done
finish
