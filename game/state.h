// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game state of Vortane: the one shared record of a game, in
// module-level variables that the procedures of the game module read and
// write directly, and the layout of the score sheet on the screen.
//
// The names are the design's (docs/glossary.md says what each means). The
// procedures take few or no arguments and hand their data on through these
// variables: an evaluator sets ScoreLine, ScoreY and ddTval, and AcesTtl
// records and draws what they say.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/layout.h"

namespace game {

inline constexpr int kMaxPlayers = layout::kPlayers;
inline constexpr int kSheetRows = layout::kSheetRows;
inline constexpr int kDice = 5;
inline constexpr std::int16_t kEmpty = -1;

// Sheet rows that fill themselves.
inline constexpr int kBonusRow = 6;
inline constexpr int kUpperTotalRow = 7;
inline constexpr int kLowerTotalRow = 15;
inline constexpr int kGrandTotalRow = 16;

// Screen y of the three digits of each sheet row.
inline std::int16_t RowY(int row) { return static_cast<std::int16_t>(layout::kRowY[static_cast<std::size_t>(row)]); }

// ---- The score sheet ------------------------------------------------------
// Every player's column, despite the name: [player - 1][row], kEmpty for
// an empty box.
extern std::int16_t P1Scores[kMaxPlayers][kSheetRows];

// ---- The dice and the cup -------------------------------------------------
// The values 1-6 of the five dice, [die - 1], since each last left the
// cup (0 before a game's first roll); a die back in the cup keeps its value.
extern std::int16_t dd1val[kDice];
extern std::uint8_t CupBits[6]; // indices 1-5: 1 while die n is in the cup
// The face shapes of dice 1-5 on the table.
extern const std::uint8_t* dd1shape;
extern const std::uint8_t* dd2shape;
extern const std::uint8_t* dd3shape;
extern const std::uint8_t* dd4shape;
extern const std::uint8_t* dd5shape;
extern std::int16_t anyval;          // the face last drawn at random, 1-6
extern const std::uint8_t* anyshape; // and its shape

// ---- Whose turn it is -----------------------------------------------------
extern std::int16_t Player;     // whose turn it is, 1-4
extern std::int16_t NumPlayers; // 1-4; the player-count panel changes it
extern std::int16_t OldPlayer;  // whose highlight outline is on the sheet
extern std::int16_t Rolls;      // rolls left in this turn, 3 at its start
extern std::int16_t Scored;     // a box was recorded in this pass: the turn passes on

// ---- Flags of the game and the program -----------------------------------
extern std::int16_t GameOver; // leave this game's click loop (the turn change, New game, Exit)
extern std::int16_t Exit;     // leave the program after this game
extern std::int16_t AllDone;  // the sheet is complete: the last player's grand total is in
extern std::int16_t HelpOn;   // the score preview is drawing: AcesTtl stores nothing

// ---- Scratch of a box evaluation ------------------------------------------
extern std::int16_t ScoreLine; // the sheet row of the box being evaluated
extern std::int16_t ScoreY;    // the screen y of its digits
extern std::int16_t ddTval;    // the value of that box, or of the total being drawn
extern char ddTstr[4];         // ddTval as three characters and a NUL
extern std::int16_t Match;     // the face the last n-of-a-kind search found, 0 for none

// ---- Assets (the shape directory and the palette) --------------------------
// The picture file's colour table, read again with every picture.
extern char palette[768];
// The shape directory: pointers into the shape block (Hand, the first
// shape, is the graphics module's; Numbers too).
extern std::uint8_t* About;
extern std::uint8_t* Players;
extern std::uint8_t* Cup;
extern std::uint8_t* Die1;
extern std::uint8_t* Die2;
extern std::uint8_t* Die3;
extern std::uint8_t* Die4;
extern std::uint8_t* Die5;
extern std::uint8_t* Die6;
// Console text colour (entry 7): the help pages' colour, and the picture's
// own, saved at start-up to be put back after a page.
extern std::uint8_t palhelp[3];
extern std::uint8_t palsave[3];

// The face shape of a die value 1-6.
const std::uint8_t* DieFace(int value);

// Resets the record for a new game.
void InitData();

// Puts every variable of the game module back to its value at program
// load, so that one process can run the program more than once.
void ResetModule();

} // namespace game
