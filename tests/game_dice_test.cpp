// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rolling the dice out of the cup and sending them back: order, steps,
// timing, sounds and what stays on the table.
#include "tests/game_fixture.h"

namespace {

using fixture::FaceInk;
using fixture::GameTest;

constexpr std::uint64_t kShakeUs = 16 * 40'000;
constexpr std::uint64_t kStepUs = 15'000;
constexpr std::uint64_t kKnockUs = 30'000;

// Horizontal steps of die n between the cup mouth and its slot.
int HorizontalSteps(int n) { return (232 - 32 * n) / 8; }

using DiceRolls = GameTest;

TEST_F(DiceRolls, AFirstRollShakesSixteenFramesThenRollsDiceOneToFiveInOrder) {
  headless::queue_dice({3, 6, 1, 5, 2});
  Run(game::ShakeCup);

  EXPECT_EQ(game::Rolls, 2);
  const std::int16_t expected[] = {3, 6, 1, 5, 2};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(game::dd1val[n - 1], expected[n - 1]);
    EXPECT_EQ(game::CupBits[n], 0);
    // The face lies in its slot, whole.
    for (int y = 14; y < 28; ++y)
      for (int x = 32 * n; x < 32 * n + 17; ++x) ASSERT_EQ(Pixel(x, y), FaceInk(expected[n - 1])) << n;
  }
  // Nothing is left on the path above the slots nor at the cup mouth.
  for (int y = 0; y < 14; ++y)
    for (int x = 32; x < 249; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;

  // 16 rattles of silence and three rising tones, then one knock per die,
  // each knock after that die's slide.
  const auto& tones = headless::tones();
  ASSERT_EQ(tones.size(), 16u * 3 + 5);
  for (int frame = 0; frame < 16; ++frame)
    for (int t = 0; t < 3; ++t) {
      const auto& tone = tones[static_cast<std::size_t>(frame * 3 + t)];
      EXPECT_EQ(tone.frequency_hz, 50 * (t + 1));
      EXPECT_EQ(tone.duration_us, 10'000u);
      EXPECT_EQ(tone.start_us, frame * 40'000u + 10'000u * (t + 1));
    }
  std::uint64_t at = kShakeUs;
  for (int n = 1; n <= 5; ++n) {
    at += (HorizontalSteps(n) + 7) * kStepUs;
    const auto& knock = tones[static_cast<std::size_t>(48 + n - 1)];
    EXPECT_EQ(knock.frequency_hz, 80);
    EXPECT_EQ(knock.start_us, at) << "die " << n;
    EXPECT_EQ(knock.duration_us, kKnockUs);
    at += kKnockUs;
  }
  // The design's figure as an independent literal, on purpose: not the sum
  // that game/timing.h makes of its steps.
  EXPECT_EQ(headless::now_us() / 1000, 2590u); // 16 x 40 + 120 x 15 + 5 x 30 ms
  EXPECT_FALSE(headless::speaker_sounding());
}

TEST_F(DiceRolls, TheCupEndsAtRestWithItsShakeTrailBelow) {
  Run(game::ShakeCup);
  for (int y = 0; y < 40; ++y) EXPECT_EQ(Pixel(256, y), fixture::kCupInk) << y; // drawn down to y 39
  EXPECT_EQ(Pixel(256, 40), fixture::kBackground);
  EXPECT_EQ(Pixel(299, 0), fixture::kBackground);
}

TEST_F(DiceRolls, DiceSentBackAreRolledAgainAndTheOthersStayAsTheyWere) {
  PutDiceOnTable({1, 2, 3, 4, 5});
  game::Rolls = 2;
  Run([] {
    game::InCup(4);
    game::InCup(2);
  });
  EXPECT_EQ(game::CupBits[4], 1);
  EXPECT_EQ(game::CupBits[2], 1);
  EXPECT_EQ(game::dd1val[3], 4); // a die in the cup keeps its value
  for (int x = 64; x < 81; ++x) EXPECT_EQ(Pixel(x, 20), 0);
  ASSERT_EQ(headless::tones().size(), 2u);

  headless::queue_dice({6, 6});
  const std::uint64_t before_us = headless::now_us();
  Run(game::ShakeCup);
  EXPECT_EQ(game::Rolls, 1);
  const std::int16_t after[] = {1, 6, 3, 6, 5};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(game::dd1val[n - 1], after[n - 1]);
    EXPECT_EQ(Pixel(32 * n + 8, 20), FaceInk(after[n - 1])) << n;
  }
  // Die 2 comes out before die 4.
  const auto& tones = headless::tones();
  ASSERT_EQ(tones.size(), 2u + 48 + 2);
  const std::uint64_t die2_knock = before_us + kShakeUs + (HorizontalSteps(2) + 7) * kStepUs;
  EXPECT_EQ(tones[50].start_us, die2_knock);
  EXPECT_EQ(tones[51].start_us, die2_knock + kKnockUs + (HorizontalSteps(4) + 7) * kStepUs);
}

TEST_F(DiceRolls, DieOneGoesBackIntoTheCupInThirtyTwoStepsAndAKnock) {
  PutDiceOnTable({2, 2, 2, 2, 2});
  game::Rolls = 1;
  Run([] { game::InCup(1); });
  EXPECT_EQ(headless::now_us(), (25 + 7) * kStepUs + kKnockUs); // 510 ms
  for (int y = 14; y < 28; ++y)
    for (int x = 32; x < 49; ++x) ASSERT_EQ(Pixel(x, y), 0); // its slot is empty
  for (int y = 0; y < 14; ++y)
    for (int x = 32; x < 249; ++x) ASSERT_EQ(Pixel(x, y), 0); // and so is its path
  EXPECT_EQ(Pixel(72, 20), FaceInk(2));                       // die 2 did not move
}

TEST_F(DiceRolls, NothingMovesWithoutARollLeftOrWithoutADieToMove) {
  struct Case {
    const char* name;
    int rolls;
    bool dice_out;
    std::function<void()> action;
  };
  const Case cases[] = {
      {"cup with all dice out", 2, true, game::ShakeCup},
      {"cup after the third roll", 0, false, game::ShakeCup},
      {"die after the third roll", 0, true, [] { game::InCup(3); }},
      {"die already in the cup", 3, false, [] { game::InCup(3); }},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.dice_out) PutDiceOnTable({1, 2, 3, 4, 5});
    game::Rolls = static_cast<std::int16_t>(c.rolls);
    const std::vector<std::uint8_t> before(graphics::VgaScreen, graphics::VgaScreen + 64000);
    Run(c.action);
    EXPECT_EQ(game::Rolls, c.rolls) << c.name;
    EXPECT_TRUE(headless::tones().empty()) << c.name;
    EXPECT_EQ(headless::now_us(), 0u) << c.name;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), graphics::VgaScreen)) << c.name;
  }
}

TEST_F(DiceRolls, EveryValueHasItsOwnFaceAndTheSameFaceGoesBack) {
  for (int face = 1; face <= 6; ++face) {
    SetUp();
    headless::queue_dice({face, face, face, face, face});
    Run(game::ShakeCup);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(Pixel(32 * n + 8, 20), FaceInk(face));
    Run([] { game::InCup(1); });
    EXPECT_EQ(game::dd1val[0], face);
    EXPECT_EQ(game::dd1shape, game::DieFace(face));
  }
}

TEST_F(DiceRolls, ARandomNumberBecomesAFaceFromOneToSix) {
  const int numbers[] = {0, 5, 6, 11, 2147483647};
  const int faces[] = {1, 6, 1, 6, 2147483647 % 6 + 1};
  for (int i = 0; i < 5; ++i) {
    headless::queue_random({numbers[i]});
    game::RandomDie();
    EXPECT_EQ(game::anyval, faces[i]);
    EXPECT_EQ(game::anyshape, game::DieFace(faces[i]));
  }
}

} // namespace
