// Long streams of random clicks through the whole program - every button
// and combination, drags released elsewhere, the edge pixels - with the
// game's invariants checked at every read of the mouse.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>

#include "game/flow.h"
#include "game/state.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "tests/program_reset.h"

namespace {

constexpr int kBoxRows[13] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14};
constexpr int kRowY[17] = {38, 47, 56, 65, 74, 83, 92, 101, 119, 128, 137, 146, 155, 164, 173, 182, 191};

bool Filled(int player, int row) { return game::P1Scores[player][row] != -1; }

bool SectionFilled(int player, int from, int to) {
  for (int r = from; r <= to; ++r)
    if (!Filled(player, r)) return false;
  return true;
}

// What must hold whenever the program waits for the mouse.
class Invariants {
public:
  void Check() {
    ++reads_;
    ASSERT_GE(game::NumPlayers, 1);
    ASSERT_LE(game::NumPlayers, 4);
    ASSERT_GE(game::Player, 1);
    ASSERT_LE(game::Player, game::NumPlayers);
    ASSERT_GE(game::Rolls, 0);
    ASSERT_LE(game::Rolls, 3);
    bool all_out = true;
    for (int n = 1; n <= 5; ++n) {
      if (game::Rolls == 3) {
        ASSERT_EQ(game::CupBits[n], 1);
      }
      all_out = all_out && game::CupBits[n] == 0;
    }
    if (all_out) {
      for (int v : game::dd1val) ASSERT_TRUE(v >= 1 && v <= 6);
    }
    ASSERT_EQ(mouse::MOUSE_EVENT_BUFFER.col < 320 && mouse::MOUSE_EVENT_BUFFER.row < 200, true);

    bool sheet_empty = true;
    for (int p = 0; p < 4; ++p)
      for (int r = 0; r < 17; ++r) {
        const int v = game::P1Scores[p][r];
        ASSERT_TRUE(v == -1 || (v >= 0 && v <= 375)) << v;
        sheet_empty = sheet_empty && v == -1;
      }
    if (sheet_empty) previous_.fill(-1); // a new game
    for (int p = 0; p < 4; ++p) {
      for (int box : kBoxRows) {
        const int before = previous_[static_cast<std::size_t>(p * 17 + box)];
        if (before != -1) {
          ASSERT_EQ(game::P1Scores[p][box], before) << "a recorded box changed";
        }
      }
      if (Filled(p, 6) || Filled(p, 7)) {
        ASSERT_TRUE(SectionFilled(p, 0, 5));
      }
      if (Filled(p, 15)) {
        ASSERT_TRUE(SectionFilled(p, 8, 14));
      }
      if (Filled(p, 16)) {
        ASSERT_TRUE(Filled(p, 7) && Filled(p, 15));
      }
      if (p >= game::NumPlayers && !sheet_empty) {
        for (int r = 0; r < 17; ++r) ASSERT_FALSE(Filled(p, r)) << "a player beyond the count scored";
      }
    }
    if (game::AllDone == 1) {
      ASSERT_TRUE(Filled(game::NumPlayers - 1, 16));
    }
    for (int i = 0; i < 68; ++i) previous_[static_cast<std::size_t>(i)] = (&game::P1Scores[0][0])[i];
  }
  long reads() const { return reads_; }

private:
  std::array<int, 68> previous_ = [] {
    std::array<int, 68> a{};
    a.fill(-1);
    return a;
  }();
  long reads_ = 0;
};

// One random input: mostly the things a player clicks, some of anything.
void ScriptRandomInput(std::mt19937& rng, bool allow_leaving) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const std::uint16_t buttons_by_kind[] = {platform::kButtonLeft,  platform::kButtonLeft,
                                           platform::kButtonLeft,  platform::kButtonLeft,
                                           platform::kButtonRight, platform::kButtonLeft | platform::kButtonRight,
                                           platform::kButtonMiddle};
  std::uint16_t buttons = buttons_by_kind[pick(0, 6)];
  if (!allow_leaving && (buttons & platform::kButtonRight)) buttons = platform::kButtonLeft;
  int x = 0, y = 0;
  switch (pick(0, 9)) {
  case 0:
  case 1: x = pick(256, 298), y = pick(0, 31); break; // the cup
  case 2: x = pick(32, 176), y = pick(14, 27); break; // the dice
  case 3:
  case 4: x = pick(108, 233), y = kRowY[kBoxRows[pick(0, 12)]] + pick(0, 7); break; // a box
  case 5: x = pick(256, 299), y = 62 + 30 * pick(0, 3) + pick(0, 12); break;        // a button
  case 6: x = pick(0, 100), y = pick(30, 199); break;                               // the box titles
  case 7: {                                                                         // an edge or corner pixel
    const int edges[][2] = {{0, 0},
                            {319, 0},
                            {0, 199},
                            {319, 199},
                            {pick(0, 319), 0},
                            {pick(0, 319), 199},
                            {0, pick(0, 199)},
                            {319, pick(0, 199)}};
    const int e = pick(0, 7);
    x = edges[e][0], y = edges[e][1];
    break;
  }
  default: x = pick(0, 319), y = pick(0, 199);
  }
  if (pick(0, 5) == 0) {
    // Dragged, released somewhere else, perhaps beyond the driver's odd unit.
    headless::move_to(x, y);
    headless::press(buttons);
    headless::move_driver(static_cast<std::uint16_t>(pick(0, 639)), static_cast<std::uint16_t>(pick(0, 199)));
    headless::release();
  } else {
    headless::click(x, y, buttons);
  }
  if (pick(0, 3) == 0) headless::idle_reads(pick(1, 3));
}

class RandomInput : public testing::TestWithParam<unsigned> {};

TEST_P(RandomInput, NeverBreaksTheGameNorHangs) {
  constexpr int kClicksPerRun = 4000;
  const unsigned seed = GetParam();
  testing_support::ResetProgram({.clock_seconds = seed});
  std::mt19937 rng(seed);
  Invariants invariants;
  headless::on_every_read([&] { invariants.Check(); });
  const bool allow_leaving = seed % 4 == 0;
  for (int i = 0; i < kClicksPerRun; ++i) ScriptRandomInput(rng, allow_leaving);

  const headless::Result result = headless::run(game::RunProgram);
  headless::on_every_read(nullptr);
  ASSERT_FALSE(HasFatalFailure());
  // Either the script ran out while the game waited for the mouse, or the
  // player left through the exit panel.
  if (result.ended) {
    EXPECT_EQ(result.exit_code, 0);
  } else {
    EXPECT_EQ(result.waiting_for, "mouse");
  }
  int games = 0, game_overs = 0;
  for (const auto& w : headless::console_writes()) game_overs += w.text == "GAME";
  for (const auto& t : headless::tones()) games += t.frequency_hz == 1760;
  std::printf("seed %u: %ld reads of the mouse, %d About calls, %d complete games, %s\n", seed, invariants.reads(),
              games, game_overs, result.ended ? "then left through the exit panel" : "all of the script played");
  RecordProperty("reads", static_cast<int>(invariants.reads()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, testing::Range(1u, 49u));

} // namespace
