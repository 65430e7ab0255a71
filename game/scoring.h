// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Scoring: the thirteen box rules (score_rules.cpp), and the recording of a
// box, the upper bonus, the three totals and the numbers of the sheet
// (score_sheet.cpp). The procedures pass the box being entered from one to
// the next in ScoreLine (sheet row), ScoreY (screen y of its digits) and
// ddTval (its value).
#pragma once

#include <cstdint>

namespace game {

// ---- The box rules --------------------------------------------------------
// Each points the scratch at its box, computes what the dice on the table
// earn there (0 when the rule is not met) and records it with AcesTtl.
void Aces();
void Twos();
void Threes();
void Fours();
void Fives();
void Sixes();
void Kind3();
void Kind4();
void FullHouse();
void SmStrait(); // small straight: a run of four
void LgStrait(); // large straight: a run of five
void Vortane();  // five of a kind
void Chance();

// ddTval = the sum of the dice that show dievalue; then AcesTtl.
void Uppers(std::int16_t dievalue);
// 1 when `amount` dice not showing `exclude` share a value, the lowest
// such value left in Match; 0 (Match 0) otherwise.
std::int16_t Kind(std::int16_t amount, std::int16_t exclude);
// ddTval = the sum of all dice when result is 1, else 0; then AcesTtl.
void KindResult(std::int16_t result);
// ddTval = the sum of all five dice.
void TotalDie();
// 1 when all five dice show one value.
std::int16_t VortaneCheck();
// The longest run of consecutive values among the dice, from 1, 2 or 3.
std::int16_t Sequence();
// 1 when some die shows dievalue.
std::int16_t Scan4Die(std::int16_t dievalue);

// ---- What dice earn, worked out apart from the game state -----------------
// The counting that the box rules share, over five die values 1-6 in the
// order of dd1val, and the value any scoring box would record for them:
// what the rules store, found without touching the scratch, Match or the
// sheet (box_values.cpp).

inline constexpr std::int16_t kFullHouseValue = 25;
inline constexpr std::int16_t kSmallStraightValue = 30;
inline constexpr std::int16_t kLargeStraightValue = 40;
inline constexpr std::int16_t kVortaneValue = 50;

// How many of the dice show `face`.
std::int16_t FaceCount(const std::int16_t* dice, std::int16_t face);
// The lowest face shown by at least `amount` dice that do not show
// `exclude`; 0 when there is none.
std::int16_t LowestKind(const std::int16_t* dice, std::int16_t amount, std::int16_t exclude);
std::int16_t DiceTotal(const std::int16_t* dice);
// Whether some die shows `face`.
bool Shows(const std::int16_t* dice, std::int16_t face);
// The longest run of consecutive faces among the dice, from 1, 2 or 3.
std::int16_t LongestRun(const std::int16_t* dice);
// What the scoring box of sheet row `row` would record for these dice.
std::int16_t BoxValue(int row, const std::int16_t* dice);

// ---- Recording, totals and the numbers of the sheet -----------------------

// The click loop's handler of the score sheet: a click on an empty box of
// the current player's rows after a roll scores it.
void InScore();
// Records any box: when it is empty, stores ddTval (drawn in white instead
// under the score preview, HelpOn), draws it, completes the totals and
// beeps. A filled box is left as it is, silently.
void AcesTtl();
// Draws a total: ddTval in the player's colour at ScoreY.
void AcesTtl2();
// Returns 1 when the box (ScoreLine) was empty, and stores ddTval there
// and sets Scored unless HelpOn; 0 when it was filled.
std::int16_t DoScore();
// value 0-999 as three characters, leading zeros as spaces.
void BinDec(std::int16_t value, char* string);
// The upper bonus and total once all six upper boxes are filled.
void ScoreTop();
// The lower total once all seven lower boxes are filled.
void ScoreBtm();
// The grand total once both totals are in; AllDone after the last player's.
void ScoreAll();

} // namespace game
