// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the game's things are on the 320 x 200 screen, the colours it
// draws with, and the map of the shape file: the facts that the game, the
// art tool that draws the data files, the benchmarks, the window scripts
// and the test fixtures must agree on, each said once. Regions are
// inclusive on all four sides, as the game tests them.
#pragma once

#include <array>
#include <string_view>

#include "graphics/graphics.h"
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

// The sheet's boxes take clicks across all four columns, in the eight rows
// of each box's digits.
inline constexpr int kSheetClickLeftX = 108;
inline constexpr int kSheetClickRightX = 233;

// The thirteen boxes a player scores in, in sheet order (the others fill
// themselves).
inline constexpr std::array<int, 13> kScoringRows = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14};

// Each row's title, as the sheet shows it left of the players' columns.
inline constexpr std::array<std::string_view, kSheetRows> kRowTitles = {
    "ACES",           "TWOS",        "THREES",      "FOURS",       "FIVES",      "SIXES",
    "BONUS",          "UPPER TOTAL", "3 OF A KIND", "4 OF A KIND", "FULL HOUSE", "SMALL STRAIGHT",
    "LARGE STRAIGHT", "VORTANE",     "CHANCE",      "LOWER TOTAL", "GRAND TOTAL"};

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

inline constexpr int kHandPx = graphics::kHandPx; // the cursor, 16 x 16
inline constexpr int kGlyphPx = 8;                // a digit, 8 x 8

// A die enters and leaves the table at the cup's mouth, (232, 0): it
// slides along y 0-13 between there and its slot.
inline constexpr int kCupMouthX = 232;
// One cycle of the cup's shake: the cup drawn this many rows lower, and
// back, without erasing; its bottom rows trail behind down to the deepest.
inline constexpr std::array<int, 4> kShakeCycleY = {2, 4, 2, 0};
inline constexpr int kShakeDeepestY = 4;

// ---- Click regions ------------------------------------------------------------

struct Region {
  int x_from, x_to, y_from, y_to; // inclusive
  constexpr bool holds(int x, int y) const { return x >= x_from && x <= x_to && y >= y_from && y <= y_to; }
};

// Die 1-5 on the table, its face.
inline constexpr Region die_region(int die) {
  return {die_slot_x(die), die_slot_x(die) + kDieWidthPx - 1, kDieSlotY, kDieSlotY + kDieHeightPx - 1};
}
// The cup, across its width, down to above its shaken rows.
inline constexpr Region kCupRegion = {kCupX, kCupX + kCupWidthPx - 1, kCupY, 31};

// Player 1-4's box on a sheet row: the three digit cells.
inline constexpr Region box_region(int player, int row) {
  const int top = kRowY[static_cast<std::size_t>(row)];
  return {digits_left_x(player), digits_left_x(player) + 3 * kGlyphPx - 1, top, top + kRowHeightPx - 1};
}

// The four command buttons, About, New game, Help and Exit from the top.
inline constexpr int kButtonLeftX = 256;
inline constexpr int kButtonRightX = 299;
inline constexpr int kButtonHeightPx = 13;
inline constexpr std::array<int, 4> kButtonTopY = {62, 92, 122, 152};
enum Button { kAboutButton, kNewGameButton, kHelpButton, kExitButton };
inline constexpr Region button_region(Button button) {
  const int top = kButtonTopY[static_cast<std::size_t>(button)];
  return {kButtonLeftX, kButtonRightX, top, top + kButtonHeightPx - 1};
}

// The player-count panel's count region, and the die that shows the count.
inline constexpr Region kCountRegion = {143, 175, 89, 104};
inline constexpr int kCountDieX = 151;
inline constexpr int kCountDieY = 90;
// A point of the player-count panel outside its count region where the
// click that closes the panel falls on nothing of the table under it: right
// of the box titles, in the sheet's free rows between the two sections.
inline constexpr Region kCountPanelOutside = {200, 200, 113, 113};

// The box titles take clicks left of the players' columns, from the top
// of the upper section down; each row's title is the eight pixel rows of
// the row's digits.
inline constexpr int kTitlesRightX = 100;
inline constexpr int kTitlesTopY = kRowY[0] - 1;
inline constexpr Region title_region(int row) {
  const int top = kRowY[static_cast<std::size_t>(row)];
  return {0, kTitlesRightX, top, top + kRowHeightPx - 1};
}

// ---- Console text --------------------------------------------------------------

// A cell of the console's 40 x 25 grid, counted from 1, is 8 x 8 pixels.
inline constexpr int kCellPx = kScreenWidthPx / platform::kConsoleColumns;
inline constexpr int cell_x(int column) { return (column - 1) * kCellPx; }
inline constexpr int cell_y(int row) { return (row - 1) * kCellPx; }

struct TextAt {
  int column, row;
  std::string_view text;
  constexpr int width_px() const { return static_cast<int>(text.size()) * kCellPx; }
};

// The exit panel writes its prompt over the About panel, at (80, 96).
inline constexpr TextAt kExitPrompt = {11, 13, "Right Button to Exit"};
// The end of a game: "GAME" over "OVER" at (264, 176), on the rack.
inline constexpr std::array<TextAt, 2> kGameOverWords = {{{34, 23, "GAME"}, {34, 24, "OVER"}}};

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

// Entries of the colour table that the game draws with.
inline constexpr int kEraseColour = 0;
inline constexpr int kUpperOutlineColour = 1;
inline constexpr int kHighlightColour = 3; // the current player's outline
inline constexpr int kConsoleColour = platform::kConsoleColour;
inline constexpr int kLowerOutlineColour = 11;
inline constexpr int kPreviewColour = 15; // the score preview's numbers
// Player 1-4's numbers: 4, 6, 8, 10.
inline constexpr int player_colour(int player) { return 2 * player + 2; }

// The console text colour (entry 7) while a help page shows: magenta.
inline constexpr std::array<unsigned char, 3> kHelpColour = {48, 0, 48};

// ---- The panels' look -------------------------------------------------------

// The art draws the About and player-count panels in it, and the game the
// keys card: a navy field, lighter at the top and dithered so that the
// shades blend, inside four rims of brass. Each ramp runs dark to light.
inline constexpr int kNavyColour = 112;
inline constexpr int kNavyShades = 8;
inline constexpr int kBrassColour = 64;
inline constexpr int kBrassShades = 8;
// The field's colour at (x, y) of a panel whose last row is `bottom`.
constexpr int panel_field_colour(int x, int y, int bottom) {
  constexpr int kDither[2][2] = {{0, 2}, {3, 1}};
  const int shade = (16 - (y * 12) / bottom + kDither[y % 2][x % 2]) / 4;
  return kNavyColour + (shade < 0 ? 0 : shade > kNavyShades - 1 ? kNavyShades - 1 : shade);
}
// The rims from the outside in: light on the top and left, dark on the
// bottom and right.
struct Rim {
  int light, dark;
};
inline constexpr std::array<Rim, 4> kPanelRims = {{{kBrassColour + 0, kBrassColour + 0},
                                                   {kBrassColour + 7, kBrassColour + 2},
                                                   {kBrassColour + 5, kBrassColour + 5},
                                                   {kBrassColour + 1, kBrassColour + 6}}};
inline constexpr int kPanelRimPx = static_cast<int>(kPanelRims.size());

// ---- The keys card ------------------------------------------------------------

// K shows the keys on a card over the table in the panels' look, its text
// in console text: the title, a row for each key, a line that says how
// it closes, each in a row of cells inside a margin of one cell.
inline constexpr Region kKeysCard = {8, 311, 8, 175};
inline constexpr int kKeysTitleRow = 3;
inline constexpr int kKeysFirstRow = 5;
inline constexpr int kKeysKeyColumn = 3;    // the keys
inline constexpr int kKeysWordsColumn = 18; // what they do
inline constexpr int kKeysLastColumn = 38;
inline constexpr int kKeysClosingRow = 21;

// ---- The sheet's two sections, outlined -----------------------------------------

// Each player's column is outlined in each section; the current player's
// outlines are drawn in kHighlightColour, the others in the section's own.
inline constexpr int kUpperTopY = 37;
inline constexpr int kUpperBottomY = 109;
inline constexpr int kLowerTopY = 118;
inline constexpr int kLowerBottomY = 199;
struct Outline {
  int y_from, y_to;
  int colour;
};
inline constexpr std::array<Outline, 2> kSectionOutlines = {
    {{kUpperTopY, kUpperBottomY, kUpperOutlineColour}, {kLowerTopY, kLowerBottomY, kLowerOutlineColour}}};

} // namespace layout
