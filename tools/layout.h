// Where things are on the screen that only the art must know: the places
// that the game's click regions, outlines and animations rely on.
#pragma once

#include <array>

#include "game/layout.h"

namespace art {

// The screen geometry, the sheet's rows and columns, the shapes' sizes and
// the shape file's map are the game's own (game/layout.h).
using namespace layout;

// The dice slide from the cup mouth (232, 0) along y 0-13 and drop into
// their slots; erasing leaves colour 0 all along that strip. The shake
// draws the cup 2 and 4 rows lower, so its last rows are left behind down
// to y 39.
inline constexpr int kCupPlainBaseRows = 4; // the bottom rows that trail behind a shake

// The outlines of the sheet's two sections.
inline constexpr int kUpperTopY = 37;
inline constexpr int kUpperBottomY = 109;
inline constexpr int kLowerTopY = 118;
inline constexpr int kLowerBottomY = 199;

// Colour-table entries that the game draws with.
inline constexpr int kEraseColour = 0;
inline constexpr int kUpperOutlineColour = 1;
inline constexpr int kHighlightColour = 3;
inline constexpr int kConsoleColour = 7;
inline constexpr int kLowerOutlineColour = 11;
inline constexpr int kPreviewColour = 15;
inline constexpr int player_colour(int player) { return 2 * player + 2; }

// The four command buttons, all x 256-299, 13 rows high.
inline constexpr int kButtonLeftX = 256;
inline constexpr int kButtonRightX = 299;
inline constexpr int kButtonHeightPx = 13;
inline constexpr std::array<int, 4> kButtonTopY = {62, 92, 122, 152};

// "GAME" and "OVER" in console text at column 34, rows 23 and 24.
inline constexpr int kGameOverX = 264;
inline constexpr int kGameOverY = 176;
inline constexpr int kGameOverWidthPx = 32;
inline constexpr int kGameOverHeightPx = 16;

// Inside the panels, from their top-left corner.
// The exit panel writes "Right Button to Exit" at (80, 96) over the About panel.
inline constexpr int kExitTextX = 80 - kPanelX;
inline constexpr int kExitTextY = 96 - kPanelY;
inline constexpr int kExitTextWidthPx = 160;
inline constexpr int kExitTextHeightPx = 8;
// The player-count region (143-175, 89-104) and its die at (151, 90).
inline constexpr int kCountLeftX = 143 - kPanelX;
inline constexpr int kCountRightX = 175 - kPanelX;
inline constexpr int kCountTopY = 89 - kPanelY;
inline constexpr int kCountBottomY = 104 - kPanelY;
inline constexpr int kCountDieX = 151 - kPanelX;
inline constexpr int kCountDieY = 90 - kPanelY;

} // namespace art
