// The game state of Vortane: the one shared record of a game, in
// module-level variables that the procedures of the game module read and
// write directly, and the layout of the score sheet on the screen.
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
extern std::int16_t P1Scores[kMaxPlayers][kSheetRows];

// ---- The dice and the cup -------------------------------------------------
extern std::int16_t dd1val[kDice];
extern std::uint8_t CupBits[6]; // indices 1-5
extern const std::uint8_t* dd1shape;
extern const std::uint8_t* dd2shape;
extern const std::uint8_t* dd3shape;
extern const std::uint8_t* dd4shape;
extern const std::uint8_t* dd5shape;
extern std::int16_t anyval;
extern const std::uint8_t* anyshape;

// ---- Whose turn it is -----------------------------------------------------
extern std::int16_t Player;
extern std::int16_t NumPlayers;
extern std::int16_t OldPlayer; // whose highlight outline is on the sheet
extern std::int16_t Rolls;     // rolls left in this turn, 3 at its start
extern std::int16_t Scored;    // a box was recorded in this pass: the turn passes on

// ---- Flags of the game and the program -----------------------------------
extern std::int16_t GameOver; // leave this game's click loop (the turn change, New game, Exit)
extern std::int16_t Exit;     // leave the program after this game
extern std::int16_t AllDone;  // the sheet is complete: the last player's grand total is in
extern std::int16_t HelpOn;   // the score preview is drawing: AcesTtl stores nothing

// ---- Scratch of a box evaluation ------------------------------------------
extern std::int16_t ScoreLine;
extern std::int16_t ScoreY;
extern std::int16_t ddTval;
extern char ddTstr[4];
extern std::int16_t Match;

// ---- Assets (the shape directory and the palette) --------------------------
extern char palette[768];
extern std::uint8_t* About;
extern std::uint8_t* Players;
extern std::uint8_t* Cup;
extern std::uint8_t* Die1;
extern std::uint8_t* Die2;
extern std::uint8_t* Die3;
extern std::uint8_t* Die4;
extern std::uint8_t* Die5;
extern std::uint8_t* Die6;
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
