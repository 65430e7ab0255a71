// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A click on the score sheet: which box it records, how the box and the
// totals are drawn and sounded, and when the last sheet is complete.
#include <gtest/gtest.h>

#include <algorithm>

#include "score_fixture.h"

namespace {

using scoretest::Dice;
using scoretest::Digits;
using scoretest::SheetTest;

// A throw on which every box scores something different from 0.
constexpr Dice kDice = {5, 5, 5, 5, 5};

struct ClickCase {
  int x;
  int y;
  int row; // the box recorded, -1 for none
};
constexpr ClickCase kClicks[] = {
    {110, 38, 0},   {110, 45, 0},   {110, 46, -1},  {110, 47, 1},   {233, 54, 1},   {150, 55, -1},  {150, 56, 2},
    {150, 63, 2},   {150, 64, -1},  {150, 65, 3},   {150, 73, -1},  {150, 74, 4},   {150, 82, -1},  {150, 83, 5},
    {150, 90, 5},   {150, 91, -1},  {150, 101, -1}, {150, 110, -1}, {150, 118, -1}, {150, 119, 8},  {150, 126, 8},
    {150, 127, -1}, {150, 128, 9},  {150, 136, -1}, {150, 137, 10}, {150, 145, -1}, {150, 146, 11}, {150, 154, -1},
    {150, 155, 12}, {150, 163, -1}, {150, 164, 13}, {150, 172, -1}, {150, 173, 14}, {150, 180, 14}, {150, 181, -1},
    {150, 191, -1}, {150, 199, -1}, {150, 37, -1},  {150, 0, -1},   {108, 173, 14}, {233, 173, 14}, {107, 173, -1},
    {234, 173, -1}, {0, 38, -1},    {319, 119, -1},
};

TEST_F(SheetTest, AClickRecordsTheBoxOfItsBandAndNoOther) {
  for (const ClickCase& c : kClicks) {
    game::InitData();
    Throw(kDice);
    headless::reset();
    CursorAt(c.x, c.y);
    game::InScore();
    graphics::HideMouse();
    for (int row = 0; row < 17; ++row) {
      const bool recorded = row == c.row;
      EXPECT_EQ(Sheet(1)[row] != game::kEmpty, recorded) << "row " << row << " after a click at " << c.x << ", " << c.y;
    }
    EXPECT_EQ(game::Scored, c.row >= 0 ? 1 : 0) << c.x << ", " << c.y;
    ExpectScoreBeeps(c.row >= 0 ? 1 : 0);
  }
}

TEST_F(SheetTest, NothingIsRecordedBeforeTheFirstRollOrWithADieInTheCup) {
  mouse::MOUSE_EVENT_BUFFER.col = 110;
  mouse::MOUSE_EVENT_BUFFER.row = 38;
  Throw(kDice);
  game::Rolls = 3;
  game::InScore();
  for (int die = 1; die <= 5; ++die) {
    Throw(kDice);
    game::CupBits[die] = 1;
    game::InScore();
  }
  Throw(kDice);
  game::Rolls = 0; // the last roll of the turn used: still a score
  game::InScore();
  EXPECT_EQ(Sheet(1)[0], 0);
  EXPECT_EQ(std::count(&Sheet(1)[0], &Sheet(1)[17], game::kEmpty), 16);
  ExpectScoreBeeps(1);
}

TEST_F(SheetTest, TheBoxGoesToTheCurrentPlayerInTheirColourWithOneBeep) {
  game::NumPlayers = 3;
  game::Player = 2;
  CursorAt(210, 76); // on player 4's column, Fives row
  Throw({3, 5, 4, 5, 1});
  const auto before = Screen();
  game::InScore();
  const auto after = Screen();
  EXPECT_EQ(Sheet(2)[4], 10);
  EXPECT_EQ(game::Scored, 1);
  EXPECT_EQ(DrawnAt(2, 4), Digits(" 10", 6));
  for (int p : {1, 3, 4}) EXPECT_EQ(Sheet(p)[4], game::kEmpty);
  ExpectScoreBeeps(1);
  // Only the three digit cells changed; the cursor is back as it was.
  for (int i = 0; i < 64000; ++i) {
    const int x = i % 320, y = i / 320;
    if (x >= 142 && x < 166 && y >= 74 && y < 82) continue;
    ASSERT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]) << x << ", " << y;
  }
}

TEST_F(SheetTest, ARuleNotMetFillsTheBoxWithZero) {
  CursorAt(120, 166);
  Throw({1, 2, 3, 4, 6});
  game::InScore();
  graphics::HideMouse();
  EXPECT_EQ(Sheet(1)[13], 0);
  EXPECT_EQ(DrawnAt(1, 13), Digits("  0", 4));
  EXPECT_EQ(game::Scored, 1);
  ExpectScoreBeeps(1);
}

TEST_F(SheetTest, AFilledBoxStaysAsItIsSilently) {
  Sheet(1)[14] = 12;
  mouse::MOUSE_EVENT_BUFFER.col = 150;
  mouse::MOUSE_EVENT_BUFFER.row = 175;
  Throw({6, 6, 6, 6, 6});
  const auto before = Screen();
  game::InScore();
  EXPECT_EQ(Sheet(1)[14], 12);
  EXPECT_EQ(game::Scored, 0);
  EXPECT_EQ(Screen(), before);
  ExpectScoreBeeps(0);
}

// The upper section completed by its last box, Sixes, scored 18.
struct BonusCase {
  std::int16_t aces;
  std::int16_t upper_sum;
  const char* bonus;
  std::int16_t bonus_value;
  const char* total;
};
constexpr BonusCase kBonusCases[] = {
    {3, 63, " 35", 35, " 98"},
    {2, 62, "  0", 0, " 62"},
};

TEST_F(SheetTest, TheBonusIs35FromAnUpperSumOf63AndIsDrawnAlsoWhenZero) {
  for (const BonusCase& c : kBonusCases) {
    game::InitData();
    const std::int16_t upper[5] = {c.aces, 6, 9, 12, 15};
    std::copy(upper, upper + 5, Sheet(1));
    CursorAt(150, 85);
    Throw({6, 6, 6, 1, 2});
    game::InScore();
    EXPECT_EQ(Sheet(1)[5], 18);
    EXPECT_EQ(Sheet(1)[6], c.bonus_value) << c.upper_sum;
    EXPECT_EQ(Sheet(1)[7], c.upper_sum + c.bonus_value) << c.upper_sum;
    EXPECT_EQ(DrawnAt(1, 6), Digits(c.bonus, 4)) << c.upper_sum;
    EXPECT_EQ(DrawnAt(1, 7), Digits(c.total, 4)) << c.upper_sum;
    EXPECT_EQ(Sheet(1)[15], game::kEmpty);
    EXPECT_EQ(Sheet(1)[16], game::kEmpty);
    graphics::HideMouse();
  }
}

TEST_F(SheetTest, NoTotalWhileABoxOfItsSectionIsEmpty) {
  const std::int16_t upper[4] = {5, 10, 15, 20}; // Fives and Sixes empty
  std::copy(upper, upper + 4, Sheet(1));
  const std::int16_t lower[5] = {30, 30, 25, 30, 40}; // Vortane and Chance empty
  std::copy(lower, lower + 5, Sheet(1) + 8);
  Throw({5, 5, 5, 5, 5});
  for (int y : {76, 166}) {
    CursorAt(150, y);
    game::InScore();
    graphics::HideMouse();
  }
  EXPECT_EQ(Sheet(1)[4], 25);
  EXPECT_EQ(Sheet(1)[13], 50);
  for (int row : {5, 6, 7, 14, 15, 16}) {
    EXPECT_EQ(Sheet(1)[row], game::kEmpty) << row;
    for (int i = 0; i < 24 * 8; ++i)
      ASSERT_EQ(headless::pixel(110 + i % 24, game::RowY(row) + i / 24), scoretest::kBackground) << "row " << row;
  }
  ExpectScoreBeeps(2);
}

TEST_F(SheetTest, TheLowerTotalComesFirstAndIsDrawnAgainWhenTheUpperSectionCompletes) {
  const std::int16_t lower[6] = {20, 26, 25, 30, 40, 0};
  std::copy(lower, lower + 6, Sheet(1) + 8);
  CursorAt(150, 175);
  Throw({6, 2, 3, 4, 3});
  game::InScore(); // Chance 18 completes the lower section, upper boxes all empty
  EXPECT_EQ(Sheet(1)[14], 18);
  EXPECT_EQ(Sheet(1)[15], 159);
  EXPECT_EQ(DrawnAt(1, 15), Digits("159", 4));
  for (int row : {6, 7, 16}) EXPECT_EQ(Sheet(1)[row], game::kEmpty) << row;
  ExpectScoreBeeps(1);

  // Wipe the drawn lower total to see it drawn once more.
  graphics::HideMouse();
  graphics::eraseshape(110, 182, 24, 8);
  const std::int16_t upper[5] = {3, 6, 9, 12, 15};
  std::copy(upper, upper + 5, Sheet(1));
  CursorAt(150, 85);
  Throw({6, 6, 6, 5, 5});
  game::InScore(); // Sixes 18: sum 63, the last of the thirteen boxes
  EXPECT_EQ(Sheet(1)[7], 98);
  EXPECT_EQ(Sheet(1)[15], 159);
  EXPECT_EQ(DrawnAt(1, 15), Digits("159", 4));
  EXPECT_EQ(Sheet(1)[16], 257);
  EXPECT_EQ(DrawnAt(1, 16), Digits("257", 4));
  EXPECT_EQ(game::AllDone, 1) << "the only player's sheet is complete";
}

TEST_F(SheetTest, AllDoneOnlyWithTheLastPlayersGrandTotal) {
  for (int players : {1, 2}) {
    game::InitData();
    game::NumPlayers = static_cast<std::int16_t>(players);
    Throw({6, 6, 6, 6, 6});
    for (int p = 1; p <= players; ++p) {
      game::Player = static_cast<std::int16_t>(p);
      const std::int16_t lower[6] = {30, 30, 25, 30, 40, 50};
      std::copy(lower, lower + 6, Sheet(p) + 8);
      const std::int16_t upper[5] = {5, 10, 15, 20, 25};
      std::copy(upper, upper + 5, Sheet(p));
      for (int y : {175, 85}) { // Chance: the lower total; Sixes: the upper and the grand total
        CursorAt(150, y);
        game::InScore();
        graphics::HideMouse();
      }
      // Upper 105 and the bonus 35, lower 205 and Chance 30.
      EXPECT_EQ(game::P1Scores[p - 1][16], 140 + 235) << players << " players, player " << p;
      EXPECT_EQ(DrawnAt(p, 16), Digits("375", 2 * p + 2));
      EXPECT_EQ(game::AllDone, p == players ? 1 : 0) << players << " players, player " << p;
    }
  }
}

TEST_F(SheetTest, ACountLoweredInTheLastTurnDoesNotEndAGameWhoseOtherSheetsAreUnfinished) {
  // Two players; player 1 opens the player-count panel, counts down to one
  // and closes it with a click on their own last empty box: that box is
  // recorded under the new count, but player 2's sheet is not complete.
  game::InitData();
  game::NumPlayers = 2;
  Throw({6, 6, 6, 6, 6});
  const std::int16_t upper[5] = {5, 10, 15, 20, 25};
  const std::int16_t lower[6] = {30, 30, 25, 30, 40, 50};
  std::copy(upper, upper + 5, Sheet(1));
  std::copy(lower, lower + 6, Sheet(1) + 8);
  std::copy(upper, upper + 5, Sheet(2));
  std::copy(lower, lower + 5, Sheet(2) + 8); // Vortane and Chance still empty
  game::Player = 1;
  CursorAt(150, 175); // Chance, a turn earlier: the lower total
  game::InScore();
  graphics::HideMouse();
  game::NumPlayers = 1;
  CursorAt(150, 85); // Sixes, the last box: player 1's sheet is complete
  game::InScore();
  graphics::HideMouse();
  ASSERT_NE(game::P1Scores[0][16], game::kEmpty);
  EXPECT_EQ(game::AllDone, 0) << "GAME OVER would follow while player 2 has two empty boxes";
}

} // namespace
