// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The thirteen box rules: what the dice on the table earn in each box, and
// the counting they share.
#include <cstdint>

#include "game/scoring.h"
#include "game/state.h"

namespace game {
namespace {

constexpr std::int16_t kFullHouseValue = 25;
constexpr std::int16_t kSmallStraightValue = 30;
constexpr std::int16_t kLargeStraightValue = 40;
constexpr std::int16_t kVortaneValue = 50;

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
  std::int16_t total = 0;
  for (std::int16_t value : dd1val)
    if (value == dievalue) total = static_cast<std::int16_t>(total + dievalue);
  ddTval = total;
  AcesTtl();
}

std::int16_t Kind(std::int16_t amount, std::int16_t exclude) {
  Match = 0;
  for (std::int16_t face = 1; face <= 6; ++face) {
    std::int16_t count = 0;
    for (std::int16_t value : dd1val)
      if (value != exclude && value == face) ++count;
    if (count >= amount) {
      Match = face; // the lowest value that qualifies
      return 1;
    }
  }
  return 0;
}

void KindResult(std::int16_t result) {
  if (result != 0)
    TotalDie();
  else
    ddTval = 0;
  AcesTtl();
}

void TotalDie() {
  std::int16_t total = 0;
  for (std::int16_t value : dd1val) total = static_cast<std::int16_t>(total + value);
  ddTval = total;
}

std::int16_t VortaneCheck() { return Kind(5, 0); }

std::int16_t Sequence() {
  // Only runs from 1, 2 or 3 are measured: none from a higher start can reach 4.
  std::int16_t best = 0;
  for (std::int16_t start = 1; start <= 3; ++start) {
    std::int16_t length = 0;
    for (std::int16_t face = start; face <= 6 && Scan4Die(face) == 1; ++face) ++length;
    if (length > best) best = length;
  }
  return best;
}

std::int16_t Scan4Die(std::int16_t dievalue) {
  for (std::int16_t value : dd1val)
    if (value == dievalue) return 1;
  return 0;
}

} // namespace game
