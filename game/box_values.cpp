// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What dice earn in each box, apart from the game state: the counting the
// box rules share, and the value of any box for any dice, for the words
// the game says about a box before it is scored.
#include <cstdint>

#include "game/scoring.h"
#include "game/state.h"

namespace game {

std::int16_t FaceCount(const std::int16_t* dice, std::int16_t face) {
  std::int16_t count = 0;
  for (int n = 0; n < kDice; ++n)
    if (dice[n] == face) ++count;
  return count;
}

std::int16_t LowestKind(const std::int16_t* dice, std::int16_t amount, std::int16_t exclude) {
  for (std::int16_t face = 1; face <= 6; ++face) {
    const std::int16_t count = face == exclude ? std::int16_t{0} : FaceCount(dice, face);
    if (count >= amount) return face;
  }
  return 0;
}

std::int16_t DiceTotal(const std::int16_t* dice) {
  std::int16_t total = 0;
  for (int n = 0; n < kDice; ++n) total = static_cast<std::int16_t>(total + dice[n]);
  return total;
}

bool Shows(const std::int16_t* dice, std::int16_t face) { return FaceCount(dice, face) > 0; }

std::int16_t LongestRun(const std::int16_t* dice) {
  // Only runs from 1, 2 or 3 are measured: none from a higher start can reach 4.
  std::int16_t best = 0;
  for (std::int16_t start = 1; start <= 3; ++start) {
    std::int16_t length = 0;
    for (std::int16_t face = start; face <= 6 && Shows(dice, face); ++face) ++length;
    if (length > best) best = length;
  }
  return best;
}

std::int16_t BoxValue(int row, const std::int16_t* dice) {
  constexpr std::int16_t kNothing = 0; // the rule is not met
  const auto kind = [dice](std::int16_t amount) { return LowestKind(dice, amount, 0) != 0; };
  switch (row) {
  case 0:
  case 1:
  case 2:
  case 3:
  case 4:
  case 5: {
    const auto face = static_cast<std::int16_t>(row + 1);
    return static_cast<std::int16_t>(face * FaceCount(dice, face));
  }
  case 8: return kind(3) ? DiceTotal(dice) : kNothing;
  case 9: return kind(4) ? DiceTotal(dice) : kNothing;
  case 10: {
    // Five of a kind counts as a full house; otherwise a three and a pair
    // of another face.
    const std::int16_t three = LowestKind(dice, 3, 0);
    return kind(5) || (three != 0 && LowestKind(dice, 2, three) != 0) ? kFullHouseValue : kNothing;
  }
  case 11: return LongestRun(dice) >= 4 ? kSmallStraightValue : kNothing;
  case 12: return LongestRun(dice) >= 5 ? kLargeStraightValue : kNothing;
  case 13: return kind(5) ? kVortaneValue : kNothing;
  case 14: return DiceTotal(dice);
  default: return kNothing; // a row that fills itself
  }
}

} // namespace game
