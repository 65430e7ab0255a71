// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The thirteen box rules: what the dice on the table earn in each box, and
// the counting they share, over the dice on the table (box_values.cpp
// holds the counting itself).
#include <cstdint>

#include "game/scoring.h"
#include "game/state.h"

namespace game {
namespace {

// Points the scratch at a box: its sheet row and the screen row of its digits.
void SetBox(std::int16_t row) {
  ScoreLine = row;
  ScoreY = RowY(row);
}

} // namespace

// ---- The thirteen boxes -----------------------------------------------------

void Aces() {
  SetBox(0);
  Uppers(1);
}

void Twos() {
  SetBox(1);
  Uppers(2);
}

void Threes() {
  SetBox(2);
  Uppers(3);
}

void Fours() {
  SetBox(3);
  Uppers(4);
}

void Fives() {
  SetBox(4);
  Uppers(5);
}

void Sixes() {
  SetBox(5);
  Uppers(6);
}

void Kind3() {
  SetBox(8);
  KindResult(Kind(3, 0));
}

void Kind4() {
  SetBox(9);
  KindResult(Kind(4, 0));
}

void FullHouse() {
  SetBox(10);
  if (VortaneCheck() != 0) {
    ddTval = kFullHouseValue; // five of a kind counts as a full house
  } else {
    // The pair must be of a value other than the three's: Match holds the
    // three's value, or 0 when there is no three.
    std::int16_t found = Kind(3, 0);
    found = static_cast<std::int16_t>(found + Kind(2, Match));
    ddTval = found == 2 ? kFullHouseValue : 0;
  }
  AcesTtl();
}

void SmStrait() {
  SetBox(11);
  ddTval = Sequence() >= 4 ? kSmallStraightValue : 0;
  AcesTtl();
}

void LgStrait() {
  SetBox(12);
  ddTval = Sequence() >= 5 ? kLargeStraightValue : 0;
  AcesTtl();
}

void Vortane() {
  SetBox(13);
  ddTval = VortaneCheck() != 0 ? kVortaneValue : 0;
  AcesTtl();
}

void Chance() {
  SetBox(14);
  TotalDie();
  AcesTtl();
}

// ---- Shared counting ------------------------------------------------------

void Uppers(std::int16_t dievalue) {
  ddTval = static_cast<std::int16_t>(dievalue * FaceCount(dd1val, dievalue));
  AcesTtl();
}

std::int16_t Kind(std::int16_t amount, std::int16_t exclude) {
  Match = LowestKind(dd1val, amount, exclude); // the lowest value that qualifies
  return Match != 0 ? 1 : 0;
}

void KindResult(std::int16_t result) {
  if (result != 0)
    TotalDie();
  else
    ddTval = 0;
  AcesTtl();
}

void TotalDie() { ddTval = DiceTotal(dd1val); }

std::int16_t VortaneCheck() { return Kind(5, 0); }

std::int16_t Sequence() { return LongestRun(dd1val); }

std::int16_t Scan4Die(std::int16_t dievalue) { return Shows(dd1val, dievalue) ? 1 : 0; }

} // namespace game
