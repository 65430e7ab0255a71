// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Help: the general page, the score preview and the box pages.
#pragma once

namespace game {

// The Help button: the general help page while a die is in the cup, the
// score preview (what every empty box would earn) otherwise.
void Help();
// The click loop's handler of the box titles: the help page of that row.
void InDirections();

} // namespace game
