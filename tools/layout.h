// Where things are on the screen: the places that the game's click regions,
// outlines and animations rely on, and the sizes of the shapes.
#pragma once

#include <array>

namespace art {

inline constexpr int kScreenWidthPx = 320;
inline constexpr int kScreenHeightPx = 200;

// The dice slide from the cup mouth (232, 0) along y 0-13 and drop into
// their slots at (32n, 14); erasing leaves colour 0 all along that strip.
inline constexpr int kDicePathLeftX = 32;
inline constexpr int kDicePathRightX = 248;
inline constexpr int kDicePathBottomY = 27;
inline constexpr int kDieSlotY = 14;
inline constexpr int kDieSlotStepX = 32;

inline constexpr int kDieWidthPx = 17;
inline constexpr int kDieHeightPx = 14;

// The cup rests at (256, 0); the shake draws it 2 and 4 rows lower, so its
// last rows are left behind down to y 39.
inline constexpr int kCupX = 256;
inline constexpr int kCupY = 0;
inline constexpr int kCupWidthPx = 43;
inline constexpr int kCupHeightPx = 36;
inline constexpr int kCupShakeDropPx = 4;
inline constexpr int kCupPlainBaseRows = 4; // the bottom rows that trail behind a shake

// The score sheet: box titles left of x 101, player columns from x 104.
inline constexpr int kTitleRightX = 100;
inline constexpr int kSheetRows = 17;
inline constexpr std::array<int, kSheetRows> kRowY = {38,  47,  56,  65,  74,  83,  92,  101, 119,
                                                      128, 137, 146, 155, 164, 173, 182, 191};
inline constexpr int kRowHeightPx = 8;
inline constexpr int kPlayers = 4;
inline constexpr int kColumnWidthPx = 32;
inline constexpr int column_left_x(int player) { return 32 * player + 72; }
inline constexpr int digits_left_x(int player) { return 32 * player + 78; }
inline constexpr int kDigitCellsWidthPx = 24;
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

// The panels: 193 x 65 at (64, 60), drawn transparently.
inline constexpr int kPanelX = 64;
inline constexpr int kPanelY = 60;
inline constexpr int kPanelWidthPx = 193;
inline constexpr int kPanelHeightPx = 65;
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

inline constexpr int kHandPx = 16;
inline constexpr int kGlyphPx = 8;

// The shape file, in file order.
inline constexpr int kHandBytes = kHandPx * kHandPx;
inline constexpr int kPanelBytes = kPanelWidthPx * kPanelHeightPx;
inline constexpr int kCupBytes = kCupWidthPx * kCupHeightPx;
inline constexpr int kDieBytes = kDieWidthPx * kDieHeightPx;
inline constexpr int kNumbersBytes = 10 * kGlyphPx * kGlyphPx;
inline constexpr int kShapeFileBytes = kHandBytes + 2 * kPanelBytes + kCupBytes + 6 * kDieBytes + kNumbersBytes;
static_assert(kShapeFileBytes == 28'962);

inline constexpr int kPaletteBytes = 768;
inline constexpr int kPictureBytes = kScreenWidthPx * kScreenHeightPx;

} // namespace art
