#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window carries the game's icon, the die of the desktop entry and the
# Windows build: _NET_WM_ICON holds a 64 x 64 picture in which the die
# is opaque and its corners clear, as the window manager reads it.
#   window_icon_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh"
start_game "$1"
xprop -id "$window" -notype 32c _NET_WM_ICON >"$work/icon.txt" 2>&1 || fail "xprop failed: $(cat "$work/icon.txt")"
# "_NET_WM_ICON = 64, 64, pixel, pixel, ...": width, height, then ARGB a pixel.
values=$(sed 's/^[^=]*= *//' "$work/icon.txt" | tr -d ' \n')
[[ $values =~ ^[0-9] ]] || fail "the window has no icon: $(head -c 200 "$work/icon.txt")"
IFS=, read -r -a icon <<<"$values"
echo "the window's icon: ${icon[0]} x ${icon[1]}, ${#icon[@]} values"
((icon[0] == 64 && icon[1] == 64)) || fail "the icon is ${icon[0]} x ${icon[1]}, not 64 x 64"
((${#icon[@]} >= 2 + 64 * 64)) || fail "the icon has ${#icon[@]} values, too few for 64 x 64"
alpha() { echo $(((icon[2 + $2 * 64 + $1] >> 24) & 255)); } # x y
(($(alpha 0 0) == 0 && $(alpha 63 63) == 0)) || check_failed "the icon's corners are not clear"
(($(alpha 32 32) == 255 && $(alpha 20 40) == 255)) || check_failed "the die in the middle of the icon is not opaque"
finish
