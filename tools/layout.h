// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's layout (game/layout.h) as the art draws it: every place and
// colour is the game's own; here they are only put in the terms the
// drawing code uses, such as places inside a panel. No number of its own.
#pragma once

#include "game/layout.h"

namespace art {

using namespace layout;

// The cup's bottom rows that a shake leaves behind on the table.
inline constexpr int kCupPlainBaseRows = kShakeDeepestY;

// "GAME" over "OVER", in console text.
inline constexpr int kGameOverX = cell_x(kGameOverWords[0].column);
inline constexpr int kGameOverY = cell_y(kGameOverWords[0].row);
inline constexpr int kGameOverWidthPx = kGameOverWords[0].width_px();
inline constexpr int kGameOverHeightPx = static_cast<int>(kGameOverWords.size()) * kCellPx;

// Inside the panels, from their top-left corner: the exit prompt written
// over the About panel, and the player-count region with its die.
inline constexpr int kExitTextX = cell_x(kExitPrompt.column) - kPanelX;
inline constexpr int kExitTextY = cell_y(kExitPrompt.row) - kPanelY;
inline constexpr int kExitTextWidthPx = kExitPrompt.width_px();
inline constexpr int kExitTextHeightPx = kCellPx;
inline constexpr int kCountLeftX = kCountRegion.x_from - kPanelX;
inline constexpr int kCountRightX = kCountRegion.x_to - kPanelX;
inline constexpr int kCountTopY = kCountRegion.y_from - kPanelY;
inline constexpr int kCountBottomY = kCountRegion.y_to - kPanelY;
inline constexpr int kCountDieInPanelX = kCountDieX - kPanelX;
inline constexpr int kCountDieInPanelY = kCountDieY - kPanelY;

} // namespace art
