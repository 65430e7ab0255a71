// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Score entry: the click on a box, the recording of a box, the upper bonus
// and the three totals, and the three-digit numbers of the sheet.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "game/layout.h"
#include "game/narration.h"
#include "game/scoring.h"
#include "game/sound.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"

namespace game {
namespace {

constexpr std::int16_t kUpperLast = 5;  // rows 0-5: Aces to Sixes
constexpr std::int16_t kLowerFirst = 8; // rows 8-14: 3 of a kind to Chance
constexpr std::int16_t kLowerLast = 14;
constexpr std::int16_t kLastUpperY = layout::kRowY[kUpperLast]; // a ScoreY at or below this is an upper box
constexpr std::int16_t kBonusThreshold = 63;
constexpr std::int16_t kBonusValue = 35;
constexpr auto kPreviewColour = static_cast<std::uint8_t>(layout::kPreviewColour);
constexpr std::int16_t kDigitCellPx = layout::kRowHeightPx;

constexpr std::int16_t kSheetLeftX = layout::kSheetClickLeftX;
constexpr std::int16_t kSheetRightX = layout::kSheetClickRightX;

// A scoring box's click band is the eight pixel rows of its digits.
struct Band {
  std::int16_t row; // sheet row, whose screen y starts the band
  void (*evaluate)();
};
constexpr Band kBands[] = {
    {0, Aces},  {1, Twos},       {2, Threes},    {3, Fours},     {4, Fives},    {5, Sixes},   {8, Kind3},
    {9, Kind4}, {10, FullHouse}, {11, SmStrait}, {12, LgStrait}, {13, Vortane}, {14, Chance},
};

std::int16_t* Sheet() { return P1Scores[Player - 1]; }

std::int16_t DigitsX() { return static_cast<std::int16_t>(layout::digits_left_x(Player)); }
std::uint8_t PlayerColour() { return static_cast<std::uint8_t>(layout::player_colour(Player)); }

void DrawScoreText(std::uint8_t colour) {
  graphics::showstring(reinterpret_cast<const unsigned char*>(ddTstr), DigitsX(), ScoreY, colour);
}

// The sum of a run of rows of the current player, or kEmpty when any of
// them is still empty.
std::int16_t SectionSum(std::int16_t first, std::int16_t last) {
  std::int16_t sum = 0;
  for (std::int16_t row = first; row <= last; ++row) {
    if (Sheet()[row] == kEmpty) return kEmpty;
    sum = static_cast<std::int16_t>(sum + Sheet()[row]);
  }
  return sum;
}

bool InBand(const Band& band, std::int16_t y) {
  const std::int16_t top = RowY(band.row);
  return y >= top && y < top + kDigitCellPx;
}

// Whether the click lies on a box's band, in any column: only then does
// an ignored click on the sheet say why.
bool OnABox() {
  const auto x = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.col);
  const auto y = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.row);
  if (x < kSheetLeftX || x > kSheetRightX) return false;
  return std::any_of(std::begin(kBands), std::end(kBands), [y](const Band& band) { return InBand(band, y); });
}

void Ignore(Ignored why) {
  if (OnABox()) SayIgnored(why);
}

// Stores a total in its row and draws it there.
void PutTotal(std::int16_t row, std::int16_t value) {
  Sheet()[row] = value;
  ddTval = value;
  ScoreY = RowY(row);
  AcesTtl2();
}

} // namespace

// ---- Recording and drawing -----------------------------------------------

void InScore() {
  if (Rolls == 3) { // nothing to score before the turn's first roll
    Ignore(Ignored::kNotRolled);
    return;
  }
  for (int die = 1; die <= kDice; ++die)
    if (CupBits[die] != 0) {
      Ignore(Ignored::kDiceInCup);
      return;
    }
  const auto x = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.col);
  const auto y = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.row);
  if (x < kSheetLeftX || x > kSheetRightX) return;
  for (const Band& band : kBands)
    if (InBand(band, y)) band.evaluate();
}

std::int16_t DoScore() {
  std::int16_t& entry = Sheet()[ScoreLine];
  if (entry != kEmpty) return 0;
  if (HelpOn != 1) {
    entry = ddTval;
    Scored = 1;
  }
  return 1;
}

void AcesTtl() {
  if (DoScore() == 0) { // a filled box stays as it is: nothing drawn, no beep
    if (HelpOn == 0) SayIgnored(Ignored::kBoxFilled, ScoreLine);
    return;
  }
  graphics::HideMouse();
  BinDec(ddTval, ddTstr);
  DrawScoreText(HelpOn != 0 ? kPreviewColour : PlayerColour());
  ScoreTop();
  ScoreBtm();
  ScoreAll();
  graphics::ShowMouse();
  ScoreSound();
  if (HelpOn == 0) SayScore();
}

void AcesTtl2() {
  BinDec(ddTval, ddTstr);
  DrawScoreText(PlayerColour());
}

void BinDec(std::int16_t value, char* string) {
  for (int position = 2; position >= 0; --position) {
    string[position] = static_cast<char>('0' + value % 10);
    value = static_cast<std::int16_t>(value / 10);
  }
  // Leading zeros become spaces; the units digit always shows.
  if (string[0] == '0') string[0] = ' ';
  if (string[0] == ' ' && string[1] == '0') string[1] = ' ';
}

void ScoreTop() {
  if (ScoreY > kLastUpperY) return;
  const std::int16_t sum = SectionSum(0, kUpperLast);
  if (sum == kEmpty) return;
  const std::int16_t bonus = sum >= kBonusThreshold ? kBonusValue : 0;
  PutTotal(kBonusRow, bonus); // drawn even when it is 0
  PutTotal(kUpperTotalRow, static_cast<std::int16_t>(sum + bonus));
}

void ScoreBtm() {
  // Also runs after ScoreTop has just drawn the upper total (ScoreY 101),
  // which draws a complete lower total once more, with the same value.
  if (ScoreY <= kLastUpperY) return;
  const std::int16_t sum = SectionSum(kLowerFirst, kLowerLast);
  if (sum == kEmpty) return;
  PutTotal(kLowerTotalRow, sum);
}

// Whether every player who has a box on the sheet has their grand total.
// The count can change in the middle of a game (the player-count panel
// closed with a click on a box): the sheet, not the new count, says who
// played.
bool EveryPlayerDone() {
  for (const auto& column : P1Scores) {
    const bool played = std::any_of(column, column + kGrandTotalRow, [](std::int16_t v) { return v != kEmpty; });
    if (played && column[kGrandTotalRow] == kEmpty) return false;
  }
  return true;
}

void ScoreAll() {
  const std::int16_t upper = Sheet()[kUpperTotalRow];
  const std::int16_t lower = Sheet()[kLowerTotalRow];
  if (upper == kEmpty || lower == kEmpty) return;
  PutTotal(kGrandTotalRow, static_cast<std::int16_t>(upper + lower));
  if (Player == NumPlayers && EveryPlayerDone()) AllDone = 1;
}

} // namespace game
