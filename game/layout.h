// Where the game's things are on the 320 x 200 screen, and the map of the
// shape file: the facts that the game, the art tool that draws the data
// files, the benchmarks and the test fixtures must agree on.
#pragma once

#include <array>

#include "platform/platform.h"

namespace layout {

inline constexpr int kScreenWidthPx = platform::kScreenWidthPx;
inline constexpr int kScreenHeightPx = platform::kScreenHeightPx;

// ---- The score sheet --------------------------------------------------------

inline constexpr int kSheetRows = 17;
// Screen y of the three digits of each sheet row (row 0 Aces ... 16 grand total).
inline constexpr std::array<int, kSheetRows> kRowY = {38,  47,  56,  65,  74,  83,  92,  101, 119,
                                                      128, 137, 146, 155, 164, 173, 182, 191};
inline constexpr int kRowHeightPx = 8; // the digits' cells
inline constexpr int kPlayers = 4;
inline constexpr int kColumnWidthPx = 32;
// Player 1-4's column, outlined from column_left_x to column_left_x + 32.
inline constexpr int column_left_x(int player) { return 32 * player + 72; }
// The first of player 1-4's three digit cells.
inline constexpr int digits_left_x(int player) { return 32 * player + 78; }

// ---- Dice, cup and panels ---------------------------------------------------

inline constexpr int kDieWidthPx = 17;
inline constexpr int kDieHeightPx = 14;
// Die 1-5 lies at (32n, 14).
inline constexpr int kDieSlotY = 14;
inline constexpr int kDieSlotStepX = 32;
inline constexpr int die_slot_x(int die) { return kDieSlotStepX * die; }

inline constexpr int kCupX = 256;
inline constexpr int kCupY = 0;
inline constexpr int kCupWidthPx = 43;
inline constexpr int kCupHeightPx = 36;

// The About and player-count panels, drawn transparently at (64, 60).
inline constexpr int kPanelX = 64;
inline constexpr int kPanelY = 60;
inline constexpr int kPanelWidthPx = 193;
inline constexpr int kPanelHeightPx = 65;

inline constexpr int kHandPx = 16; // the cursor, 16 x 16
inline constexpr int kGlyphPx = 8; // a digit, 8 x 8

// ---- The shape file: eleven shapes end to end, in this order ---------------

inline constexpr int kHandBytes = kHandPx * kHandPx;
inline constexpr int kPanelBytes = kPanelWidthPx * kPanelHeightPx;
inline constexpr int kCupBytes = kCupWidthPx * kCupHeightPx;
inline constexpr int kDieBytes = kDieWidthPx * kDieHeightPx;
inline constexpr int kNumbersBytes = 10 * kGlyphPx * kGlyphPx;

inline constexpr int kHandOffset = 0;
inline constexpr int kAboutOffset = kHandOffset + kHandBytes;
inline constexpr int kPlayersOffset = kAboutOffset + kPanelBytes;
inline constexpr int kCupOffset = kPlayersOffset + kPanelBytes;
// Die face 1-6.
inline constexpr int die_offset(int value) { return kCupOffset + kCupBytes + (value - 1) * kDieBytes; }
inline constexpr int kNumbersOffset = die_offset(7);
inline constexpr int kShapeFileBytes = kNumbersOffset + kNumbersBytes;
static_assert(kShapeFileBytes == 28'962);

// ---- The picture file: the colour table, then the picture --------------------

inline constexpr int kPaletteBytes = platform::kPaletteBytes;
inline constexpr int kPictureBytes = platform::kScreenBytes;

// ---- Colours ------------------------------------------------------------------

// The console text colour (entry 7) while a help page shows: magenta.
inline constexpr std::array<unsigned char, 3> kHelpColour = {48, 0, 48};

} // namespace layout
