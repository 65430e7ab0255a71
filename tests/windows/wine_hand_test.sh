#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build under Wine (Xvfb): with the mouse still, the hand is in
# the window within 250 ms after each panel and page closes
# (tests/window/hand_at_once.sh).
#   wine_hand_test.sh ZIP | BUILD_FOLDER
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"
# shellcheck source=../window/hand_at_once.sh
source "$here/../window/hand_at_once.sh"
# shellcheck source=../window/wine.sh
source "$here/../window/wine.sh"

windows_folder "$1"
# window_grab, built here for this machine: the build beside the zip is
# for Windows.
c++ -O2 -I "$here/../.." -o "$work/window_grab" "$here/../window/grab.cpp" -lX11 -lXext || fail "window_grab does not build"
start_wine
start_game "$windows_folder" "$wine" "$windows_folder/vortane.exe"
grabber=$work/window_grab
hand_at_once_checks
finish
