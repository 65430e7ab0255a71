// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The thirteen box rules over one table of throws, the n-of-a-kind search
// and the three-character numbers of the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <string>

#include "game/scoring.h"
#include "game/state.h"
#include "score_fixture.h"
#include "tests/case_names.h"

namespace {

using scoretest::Dice;

struct Box {
  const char* name;
  void (*evaluate)();
  std::int16_t row;
  std::int16_t y;
};
constexpr Box kBoxes[13] = {
    {"Aces", game::Aces, 0, 38},
    {"Twos", game::Twos, 1, 47},
    {"Threes", game::Threes, 2, 56},
    {"Fours", game::Fours, 3, 65},
    {"Fives", game::Fives, 4, 74},
    {"Sixes", game::Sixes, 5, 83},
    {"3 of a kind", game::Kind3, 8, 119},
    {"4 of a kind", game::Kind4, 9, 128},
    {"full house", game::FullHouse, 10, 137},
    {"small straight", game::SmStrait, 11, 146},
    {"large straight", game::LgStrait, 12, 155},
    {"Vortane", game::Vortane, 13, 164},
    {"Chance", game::Chance, 14, 173},
};

struct Throw {
  Dice dice;
  std::array<int, 13> values; // in the order of kBoxes
};

// Dice 1 to 5, then what each box would score.
//                      1s  2s  3s  4s  5s  6s  3K  4K  FH  SS  LS   V  Ch
constexpr Throw kThrows[] = {
    {{1, 4, 1, 1, 6}, {3, 0, 0, 4, 0, 6, 13, 0, 0, 0, 0, 0, 13}},
    {{1, 2, 4, 2, 5}, {1, 4, 0, 4, 5, 0, 0, 0, 0, 0, 0, 0, 14}},
    {{3, 3, 4, 6, 3}, {0, 0, 9, 4, 0, 6, 19, 0, 0, 0, 0, 0, 19}},
    {{3, 4, 4, 4, 4}, {0, 0, 3, 16, 0, 0, 19, 19, 0, 0, 0, 0, 19}},
    {{3, 5, 4, 5, 1}, {1, 0, 3, 4, 10, 0, 0, 0, 0, 0, 0, 0, 18}},
    {{6, 5, 4, 5, 6}, {0, 0, 0, 4, 10, 12, 0, 0, 0, 0, 0, 0, 26}},
    {{3, 5, 3, 3, 6}, {0, 0, 9, 0, 5, 6, 20, 0, 0, 0, 0, 0, 20}},
    {{5, 5, 6, 5, 5}, {0, 0, 0, 0, 20, 6, 26, 26, 0, 0, 0, 0, 26}},
    // Full houses, whichever value the three has.
    {{2, 2, 3, 3, 3}, {0, 4, 9, 0, 0, 0, 13, 0, 25, 0, 0, 0, 13}},
    {{2, 5, 2, 2, 5}, {0, 6, 0, 0, 10, 0, 16, 0, 25, 0, 0, 0, 16}},
    {{3, 3, 2, 2, 2}, {0, 6, 6, 0, 0, 0, 12, 0, 25, 0, 0, 0, 12}},
    {{6, 6, 1, 1, 1}, {3, 0, 0, 0, 0, 12, 15, 0, 25, 0, 0, 0, 15}},
    // A four and an odd die, and two pairs: no full house.
    {{3, 3, 3, 3, 2}, {0, 2, 12, 0, 0, 0, 14, 14, 0, 0, 0, 0, 14}},
    {{6, 6, 6, 6, 1}, {1, 0, 0, 0, 0, 24, 25, 25, 0, 0, 0, 0, 25}},
    {{1, 1, 2, 2, 3}, {2, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}},
    // Five of a kind is also a full house and both kinds, never a straight.
    {{5, 5, 5, 5, 5}, {0, 0, 0, 0, 25, 0, 25, 25, 25, 0, 0, 50, 25}},
    {{4, 4, 4, 4, 4}, {0, 0, 0, 20, 0, 0, 20, 20, 25, 0, 0, 50, 20}},
    // Runs: duplicates neither break nor lengthen them.
    {{2, 5, 4, 4, 3}, {0, 2, 3, 8, 5, 0, 0, 0, 0, 30, 0, 0, 18}},
    {{3, 4, 5, 6, 1}, {1, 0, 3, 4, 5, 6, 0, 0, 0, 30, 0, 0, 19}},
    {{6, 5, 4, 3, 3}, {0, 0, 6, 4, 5, 6, 0, 0, 0, 30, 0, 0, 21}},
    {{1, 2, 3, 4, 6}, {1, 2, 3, 4, 0, 6, 0, 0, 0, 30, 0, 0, 16}},
    {{1, 1, 2, 3, 4}, {2, 2, 3, 4, 0, 0, 0, 0, 0, 30, 0, 0, 11}},
    {{2, 3, 4, 5, 5}, {0, 2, 3, 4, 10, 0, 0, 0, 0, 30, 0, 0, 19}},
    {{2, 5, 4, 6, 3}, {0, 2, 3, 4, 5, 6, 0, 0, 0, 30, 40, 0, 20}},
    {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0, 0, 0, 0, 30, 40, 0, 15}},
    {{1, 2, 3, 5, 6}, {1, 2, 3, 0, 5, 6, 0, 0, 0, 0, 0, 0, 17}},
    {{4, 5, 6, 1, 2}, {1, 2, 0, 4, 5, 6, 0, 0, 0, 0, 0, 0, 18}},
    {{6, 2, 3, 4, 3}, {0, 2, 6, 4, 0, 6, 0, 0, 0, 0, 0, 0, 18}},
};

void PrintTo(const Throw& t, std::ostream* os) {
  *os << "dice";
  for (int v : t.dice) *os << ' ' << v;
}

void SetDice(const Dice& dice) {
  for (int i = 0; i < 5; ++i) game::dd1val[i] = static_cast<std::int16_t>(dice[static_cast<std::size_t>(i)]);
}

std::string Show(const Dice& d) {
  std::string s;
  for (int v : d) s += std::to_string(v) + ' ';
  return s;
}

class BoxRules : public testing::TestWithParam<Throw> {
protected:
  void SetUp() override {
    game::ResetModule();
    game::Player = 1;
    game::NumPlayers = 1;
    // Every box already filled: the evaluators compute, the score entry
    // draws and stores nothing.
    std::fill(&game::P1Scores[0][0], &game::P1Scores[0][0] + 4 * 17, std::int16_t{7});
  }
};

TEST_P(BoxRules, EveryBoxScoresTheThrowByItsOwnRule) {
  const Throw& t = GetParam();
  SetDice(t.dice);
  for (std::size_t b = 0; b < 13; ++b) {
    const Box& box = kBoxes[b];
    game::ddTval = game::ScoreLine = game::ScoreY = -5;
    box.evaluate();
    EXPECT_EQ(game::ddTval, t.values[b]) << box.name << " of " << Show(t.dice);
    EXPECT_EQ(game::ScoreLine, box.row) << box.name;
    EXPECT_EQ(game::ScoreY, box.y) << box.name;
  }
  EXPECT_EQ(game::P1Scores[0][0], 7) << "a filled box is never written again";
  EXPECT_EQ(game::Scored, 0);
}

INSTANTIATE_TEST_SUITE_P(Throws, BoxRules, testing::ValuesIn(kThrows), testing_support::PrintedName());

// What the game says a box would score is what the box records: the pure
// value agrees with every evaluator on every one of the 7 776 throws, and
// works it out without touching the scratch or the sheet.
TEST_F(BoxRules, TheValueWorkedOutApartIsWhatEveryBoxRecordsForEveryThrow) {
  std::int16_t dice[5];
  int differing = 0;
  for (int code = 0; code < 6 * 6 * 6 * 6 * 6; ++code) {
    for (int n = 0, rest = code; n < 5; ++n, rest /= 6) dice[n] = static_cast<std::int16_t>(rest % 6 + 1);
    std::copy(dice, dice + 5, game::dd1val);
    for (const Box& box : kBoxes) {
      game::Match = game::ddTval = game::ScoreLine = game::ScoreY = -5;
      const std::int16_t value = game::BoxValue(box.row, dice);
      ASSERT_EQ(game::Match, -5) << "BoxValue touched Match";
      ASSERT_EQ(game::ddTval, -5) << "BoxValue touched ddTval";
      box.evaluate();
      if (game::ddTval != value && ++differing <= 5)
        ADD_FAILURE() << box.name << " of " << Show({dice[0], dice[1], dice[2], dice[3], dice[4]}) << ": recorded "
                      << game::ddTval << ", worked out " << value;
    }
  }
  EXPECT_EQ(differing, 0);
  for (const int row : {6, 7, 15, 16}) EXPECT_EQ(game::BoxValue(row, dice), 0) << "row " << row << " fills itself";
}

struct KindCase {
  Dice dice;
  std::int16_t amount;
  std::int16_t exclude;
  std::int16_t found;
  std::int16_t match;
};
constexpr KindCase kKindCases[] = {
    {{2, 2, 3, 3, 3}, 2, 0, 1, 2},                                // the lowest value that qualifies
    {{2, 2, 3, 3, 3}, 3, 0, 1, 3}, {{2, 2, 3, 3, 3}, 2, 3, 1, 2}, // the pair of a full house
    {{2, 2, 3, 3, 3}, 2, 2, 1, 3}, {{3, 3, 3, 3, 2}, 2, 3, 0, 0}, // the four's value is left out: no other pair
    {{1, 1, 2, 2, 3}, 3, 0, 0, 0},                                // a failed search leaves Match at 0
    {{6, 6, 6, 6, 6}, 5, 0, 1, 6}, {{6, 6, 6, 6, 5}, 5, 0, 0, 0}, {{6, 6, 6, 6, 5}, 4, 0, 1, 6},
    {{6, 6, 6, 6, 5}, 4, 6, 0, 0}, {{1, 4, 1, 1, 6}, 3, 0, 1, 1},
};

TEST(Kind, FindsTheLowestValueOnEnoughDiceAndSetsMatch) {
  for (const KindCase& c : kKindCases) {
    SetDice(c.dice);
    game::Match = 9;
    EXPECT_EQ(game::Kind(c.amount, c.exclude), c.found)
        << "Kind(" << c.amount << ", " << c.exclude << ") of " << Show(c.dice);
    EXPECT_EQ(game::Match, c.match) << "Kind(" << c.amount << ", " << c.exclude << ") of " << Show(c.dice);
  }
}

TEST(Sequence, MeasuresTheLongestRunFromOneTwoOrThree) {
  constexpr struct {
    Dice dice;
    std::int16_t run;
  } kRuns[] = {{{1, 2, 3, 5, 6}, 3}, {{3, 4, 5, 6, 1}, 4}, {{6, 5, 4, 3, 2}, 5}, {{4, 5, 6, 6, 6}, 0},
               {{2, 2, 2, 2, 2}, 1}, {{1, 3, 5, 1, 3}, 1}, {{2, 1, 2, 1, 2}, 2}};
  for (const auto& r : kRuns) {
    SetDice(r.dice);
    EXPECT_EQ(game::Sequence(), r.run) << Show(r.dice);
  }
}

TEST(BinDec, WritesThreeCharactersWithLeadingZerosBlanked) {
  constexpr struct {
    std::int16_t value;
    const char* text;
  } kNumbers[] = {{0, "  0"},   {7, "  7"},   {10, " 10"},  {25, " 25"},  {63, " 63"},
                  {100, "100"}, {105, "105"}, {140, "140"}, {375, "375"}, {999, "999"}};
  for (const auto& n : kNumbers) {
    char buffer[5] = {'x', 'x', 'x', '#', '\0'};
    game::BinDec(n.value, buffer);
    EXPECT_EQ(std::string(buffer, 3), n.text) << n.value;
    EXPECT_EQ(buffer[3], '#') << "the fourth character is not touched";
  }
}

} // namespace
