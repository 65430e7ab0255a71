#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Vortane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# With the mouse still, the hand is in the window within 250 ms after each
# panel and page closes (hand_at_once.sh).
#   hand_at_once_test.sh BUILD_FOLDER
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=hand_at_once.sh
source "$(dirname "$0")/hand_at_once.sh"
start_game "$1"
hand_at_once_checks
finish
