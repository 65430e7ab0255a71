// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games, from start-up to the exit code, driven by clicks as a
// player makes them, with the real data files, score sheet and help.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/flow.h"
#include "game/layout.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "tests/program_reset.h"

namespace {

constexpr int kBoxRows[13] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14};
using layout::kRowY;

struct Turn {
  std::array<int, 5> dice;
  int score;
};

// Three of each face in the upper boxes (63, so the bonus), every lower
// rule met.
constexpr Turn kPlanA[13] = {{{1, 1, 1, 2, 3}, 3},  {{2, 2, 2, 1, 3}, 6},  {{3, 3, 3, 1, 2}, 9},  {{4, 4, 4, 1, 2}, 12},
                             {{5, 5, 5, 1, 2}, 15}, {{6, 6, 6, 1, 2}, 18}, {{3, 3, 3, 4, 5}, 18}, {{2, 2, 2, 2, 6}, 14},
                             {{2, 2, 3, 3, 3}, 25}, {{1, 2, 3, 4, 6}, 30}, {{2, 3, 4, 5, 6}, 40}, {{6, 6, 6, 6, 6}, 50},
                             {{1, 2, 3, 4, 4}, 14}};
constexpr int kPlanATotals[4] = {35, 98, 191, 289}; // bonus, upper, lower, grand

// The same throw for every box: few rules met, no bonus.
constexpr Turn kPlanB[13] = {{{1, 2, 3, 5, 6}, 1}, {{1, 2, 3, 5, 6}, 2}, {{1, 2, 3, 5, 6}, 3}, {{1, 2, 3, 5, 6}, 0},
                             {{1, 2, 3, 5, 6}, 5}, {{1, 2, 3, 5, 6}, 6}, {{1, 2, 3, 5, 6}, 0}, {{1, 2, 3, 5, 6}, 0},
                             {{1, 2, 3, 5, 6}, 0}, {{1, 2, 3, 5, 6}, 0}, {{1, 2, 3, 5, 6}, 0}, {{1, 2, 3, 5, 6}, 0},
                             {{1, 2, 3, 5, 6}, 17}};
constexpr int kPlanBTotals[4] = {0, 17, 17, 34};

const Turn* PlanOf(int player) { return player % 2 == 1 ? kPlanA : kPlanB; }
const int* TotalsOf(int player) { return player % 2 == 1 ? kPlanATotals : kPlanBTotals; }

void ClickCup() { headless::click(277, 15); }

// The Vortane turn of the first plan rolls twice: die 5 goes back into the
// cup after a first throw of four sixes and a one.
void ScriptTurn(const Turn& turn, int box) {
  if (kBoxRows[box] == 13 && turn.score == 50) {
    headless::at_next_read([] { headless::queue_dice({6, 6, 6, 6, 1}); });
    ClickCup();
    headless::click(168, 20);
    headless::at_next_read([] { headless::queue_dice({6}); });
    ClickCup();
  } else {
    headless::at_next_read([turn] {
      headless::queue_dice({turn.dice[0], turn.dice[1], turn.dice[2], turn.dice[3], turn.dice[4]});
    });
    ClickCup();
  }
  headless::click(150, kRowY[kBoxRows[box]] + 3);
}

// The three digit cells of a sheet row: each holds ink only in the
// player's colour, and a cell is blank exactly where the number has no digit.
void ExpectNumberDrawn(int player, int row, int value) {
  const int x0 = 32 * player + 78;
  const std::string text = std::to_string(value);
  for (int cell = 0; cell < 3; ++cell) {
    int ink = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t p = headless::pixel(x0 + cell * 8 + x, kRowY[row] + y);
        if (p == 0) continue;
        ++ink;
        EXPECT_EQ(p, 2 * player + 2) << "player " << player << " row " << row;
      }
    const bool has_digit = cell >= 3 - static_cast<int>(text.size());
    EXPECT_EQ(ink > 0, has_digit) << "player " << player << " row " << row << " cell " << cell;
  }
}

void ExpectSheet(int players) {
  for (int p = 1; p <= players; ++p) {
    const Turn* plan = PlanOf(p);
    const int* totals = TotalsOf(p);
    for (int box = 0; box < 13; ++box) {
      EXPECT_EQ(game::P1Scores[p - 1][kBoxRows[box]], plan[box].score) << "player " << p << " box " << box;
      ExpectNumberDrawn(p, kBoxRows[box], plan[box].score);
    }
    const int total_rows[4] = {6, 7, 15, 16};
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(game::P1Scores[p - 1][total_rows[t]], totals[t]) << "player " << p;
      ExpectNumberDrawn(p, total_rows[t], totals[t]);
    }
  }
  for (int p = players + 1; p <= 4; ++p)
    for (int r = 0; r < 17; ++r) EXPECT_EQ(game::P1Scores[p - 1][r], -1);
}

class WholeGame : public testing::TestWithParam<int> {
protected:
  void SetUp() override { testing_support::ResetProgram(); }
};

TEST_P(WholeGame, IsPlayedToItsEndAndTheNextGameKeepsThePlayers) {
  const int players = GetParam();
  headless::click(10, 190); // close the first About panel
  if (players > 1) {
    headless::click(280, 98); // New game
    for (int i = 1; i < players; ++i) headless::click(160, 96);
    headless::click(300, 120); // close, away from the sheet and the titles: a new game begins
    headless::click(10, 190);  // and its About panel
  }
  for (int box = 0; box < 13; ++box)
    for (int p = 1; p <= players; ++p) ScriptTurn(PlanOf(p)[box], box);

  bool checked_end = false;
  headless::at_next_read([&] {
    checked_end = true;
    EXPECT_EQ(game::AllDone, 1);
    ExpectSheet(players);
    const auto& writes = headless::console_writes();
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes[writes.size() - 2].text, "GAME");
    EXPECT_EQ(writes.back().text, "OVER");
    EXPECT_EQ(game::Player, 1);
    EXPECT_EQ(headless::pixel(104, 70), 3);                                     // the highlight is back on player 1
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(headless::pixel(32 * n + 8, 20), 0); // the dice are gone
  });
  headless::click(10, 190); // closes the game-over message
  bool checked_next = false;
  headless::at_next_read([&] {
    checked_next = true;
    EXPECT_EQ(game::NumPlayers, players);
    EXPECT_EQ(game::AllDone, 0);
    for (int p = 0; p < 4; ++p)
      for (int r = 0; r < 17; ++r) EXPECT_EQ(game::P1Scores[p][r], -1);
  });
  headless::click(10, 190); // the new game's About panel
  headless::click(280, 158);
  headless::click(300, 190, platform::kButtonRight);

  const headless::Result result = headless::run(game::RunProgram);
  ASSERT_TRUE(result.ended) << "waited for " << result.waiting_for;
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(checked_end);
  EXPECT_TRUE(checked_next);
  EXPECT_EQ(headless::current_mode(), platform::kTextMode);

  // Sounds: one score beep per box, a knock per die rolled.
  int beeps = 0, knocks = 0;
  for (const auto& tone : headless::tones()) {
    beeps += tone.frequency_hz == 200;
    knocks += tone.frequency_hz == 80;
  }
  EXPECT_EQ(beeps, 13 * players);
  EXPECT_EQ(knocks, 13 * players * 5 + 2 * ((players + 1) / 2)); // die 5 rolled again, and sent back
}

INSTANTIATE_TEST_SUITE_P(Players, WholeGame, testing::Values(1, 2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "_players"; });

} // namespace
