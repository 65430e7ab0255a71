// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The turn change: the table cleared, the cup refilled, the highlight
// outline handed on, and the end of a game.
#include "tests/game_fixture.h"

namespace {

using fixture::GameTest;

// The colour of the vertical side at x on the upper and on the lower
// section, sampled away from the corners.
std::pair<int, int> SideColours(int x) { return {headless::pixel(x, 70), headless::pixel(x, 150)}; }

using TurnChange = GameTest;

TEST_F(TurnChange, PassesInOrderAndWrapsForOneToFourPlayers) {
  for (int players = 1; players <= 4; ++players) {
    SetUp();
    game::NumPlayers = static_cast<std::int16_t>(players);
    game::DrawFrame();
    std::vector<int> order;
    for (int turn = 0; turn < 2 * players; ++turn) {
      game::Scored = 1;
      Run(game::DoneTurn);
      order.push_back(game::Player);
    }
    for (int turn = 0; turn < 2 * players; ++turn)
      EXPECT_EQ(order[static_cast<std::size_t>(turn)], (turn + 1) % players + 1);
    EXPECT_EQ(game::OldPlayer, game::Player);
  }
}

TEST_F(TurnChange, ClearsTheTableAndRefillsTheCupButKeepsTheValues) {
  PutDiceOnTable({6, 5, 4, 3, 2});
  game::Rolls = 1;
  game::Scored = 1;
  Run(game::DoneTurn);
  EXPECT_EQ(game::Scored, 0);
  EXPECT_EQ(game::Rolls, 3);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(game::CupBits[n], 1);
    EXPECT_EQ(game::dd1val[n - 1], 7 - n);
    for (int y = 14; y < 28; ++y)
      for (int x = 32 * n; x < 32 * n + 17; ++x) ASSERT_EQ(Pixel(x, y), 0);
  }
  EXPECT_TRUE(headless::tones().empty()); // the dice simply vanish
}

TEST_F(TurnChange, APassWithoutAScoreChangesNothing) {
  game::DrawFrame();
  game::Rolls = 2;
  const std::vector<std::uint8_t> before(graphics::VgaScreen, graphics::VgaScreen + 64000);
  Run(game::DoneTurn);
  EXPECT_EQ(game::Rolls, 2);
  EXPECT_EQ(game::Player, 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), graphics::VgaScreen));
}

TEST_F(TurnChange, SharedSidesEndInTheColourOfTheNewPlayer) {
  game::NumPlayers = 4;
  game::DrawFrame();
  struct Expect {
    int x;
    std::pair<int, int> colours;
  };
  // After each turn change: the sides of columns 1-4 at x 104, 136, 168, 200, 232.
  const std::vector<std::vector<Expect>> after_turn = {
      {{104, {1, 11}}, {136, {3, 3}}, {168, {3, 3}}, {200, {fixture::kBackground, fixture::kBackground}}},
      {{136, {1, 11}}, {168, {3, 3}}, {200, {3, 3}}},
      {{168, {1, 11}}, {200, {3, 3}}, {232, {3, 3}}},
      {{104, {3, 3}}, {136, {3, 3}}, {200, {1, 11}}, {232, {1, 11}}},
  };
  EXPECT_EQ(SideColours(104), std::make_pair(3, 3));
  EXPECT_EQ(SideColours(136), std::make_pair(3, 3));
  for (std::size_t turn = 0; turn < after_turn.size(); ++turn) {
    game::Scored = 1;
    Run(game::DoneTurn);
    for (const Expect& e : after_turn[turn]) EXPECT_EQ(SideColours(e.x), e.colours) << "turn " << turn << " x " << e.x;
  }
}

TEST_F(TurnChange, WithOnePlayerTheOutlineIsRedrawnInTheHighlight) {
  game::DrawFrame();
  game::Scored = 1;
  Run(game::DoneTurn);
  EXPECT_EQ(SideColours(104), std::make_pair(3, 3));
  EXPECT_EQ(SideColours(136), std::make_pair(3, 3));
  EXPECT_EQ(Pixel(120, 37), 3);
  EXPECT_EQ(Pixel(120, 199), 3);
}

TEST_F(TurnChange, TheLastGrandTotalEndsTheGameAfterTheTurnPasses) {
  game::NumPlayers = 2;
  game::Player = 2;
  game::DrawFrame();
  PutDiceOnTable({1, 1, 1, 1, 1});
  game::Scored = 1;
  game::AllDone = 1;
  Run(game::DoneTurn);
  EXPECT_EQ(game::GameOver, 1);
  EXPECT_EQ(game::Player, 1);
  EXPECT_EQ(SideColours(104), std::make_pair(3, 3));
  EXPECT_EQ(Pixel(40, 20), 0);
}

TEST_F(TurnChange, TheFramesAreOnePixelOutlinesWithTheirCorners) {
  game::Player = 3;
  game::DrawFrame();
  for (int x = 168; x <= 200; ++x) {
    EXPECT_EQ(Pixel(x, 37), 3);
    EXPECT_EQ(Pixel(x, 109), 3);
    EXPECT_EQ(Pixel(x, 118), 3);
    EXPECT_EQ(Pixel(x, 199), 3);
  }
  EXPECT_EQ(Pixel(184, 38), fixture::kBackground);
  EXPECT_EQ(Pixel(167, 70), fixture::kBackground);
  EXPECT_EQ(Pixel(201, 70), fixture::kBackground);
  EXPECT_EQ(Pixel(184, 112), fixture::kBackground); // the free line between the sections
}

} // namespace
