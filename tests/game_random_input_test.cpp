// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Long streams of random input through the whole program - every button
// and combination, chords, drags released elsewhere, every pixel of the
// border, points beside the picture and beyond the window - with the game's
// invariants checked at every read of the mouse. The seeds are test cases
// of their own, so that they run side by side.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>

#include "game/flow.h"
#include "game/layout.h"
#include "game/state.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "platform/picture/viewport.h"
#include "tests/program_reset.h"

namespace {

constexpr int kBoxRows[13] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14};
using layout::kRowY;
// The five dice and the felt between them.
constexpr layout::Region kDiceRow = {layout::die_region(1).x_from, layout::die_region(5).x_to,
                                     layout::die_region(1).y_from, layout::die_region(1).y_to};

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

// The pixels of the picture's border, clockwise from the top left corner.
constexpr int kEdgePixels = 2 * 320 + 2 * 198;
void EdgePixel(int index, int& x, int& y) {
  index %= kEdgePixels;
  if (index < 320) {
    x = index, y = 0;
  } else if (index < 320 + 198) {
    x = 319, y = index - 320 + 1;
  } else if (index < 2 * 320 + 198) {
    x = 319 - (index - 320 - 198), y = 199;
  } else {
    x = 0, y = 198 - (index - 2 * 320 - 198);
  }
}

class RandomPlayer {
public:
  RandomPlayer(unsigned seed, bool allow_leaving)
      : rng_(seed), allow_leaving_(allow_leaving), edge_(static_cast<int>(seed) * 397) {}

  // One random input: mostly the things a player clicks, some of anything.
  void ScriptOne() {
    headless::at_next_read([this] { ++played_; });
    std::uint16_t buttons = Buttons();
    int x = 0, y = 0;
    switch (Pick(0, 11)) {
    case 0:
    case 1: PickIn(layout::kCupRegion, x, y); break; // the cup
    case 2: PickIn(kDiceRow, x, y); break;           // the dice
    case 3:
    case 4: // a box
      x = Pick(layout::kSheetClickLeftX, layout::kSheetClickRightX);
      y = kRowY[kBoxRows[Pick(0, 12)]] + Pick(0, layout::kRowHeightPx - 1);
      break;
    case 5: PickIn(layout::button_region(static_cast<layout::Button>(Pick(0, 3))), x, y); break; // a button
    case 6: x = Pick(0, 100), y = Pick(30, 199); break;                                          // the box titles
    case 7: EdgePixel(edge_++, x, y); break; // the next pixel of the border
    case 8: {                                // beside the picture, or beyond the window
      const platform::DriverPoint at = OutsideThePicture();
      headless::move_driver(at.x, at.y);
      Press(buttons);
      return;
    }
    default: x = Pick(0, 319), y = Pick(0, 199);
    }
    headless::move_to(x, y);
    Press(buttons);
  }

  long played() const { return played_; }

private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // A point of a region: x first, then y.
  void PickIn(const layout::Region& region, int& x, int& y) {
    x = Pick(region.x_from, region.x_to);
    y = Pick(region.y_from, region.y_to);
  }

  // Every combination of the three buttons and of a fourth that a driver
  // may report, the left button alone the most often.
  std::uint16_t Buttons() {
    std::uint16_t buttons = Pick(0, 2) == 0 ? static_cast<std::uint16_t>(Pick(1, 15)) : platform::kButtonLeft;
    return Allowed(buttons);
  }
  std::uint16_t Allowed(std::uint16_t buttons) const {
    if (!allow_leaving_) buttons &= static_cast<std::uint16_t>(~platform::kButtonRight);
    return buttons == 0 ? platform::kButtonMiddle : buttons;
  }

  // Where a point lands that is over the black bars beside the picture of
  // some window, or outside the window while a button is held, through
  // the window's own mapping.
  platform::DriverPoint OutsideThePicture() {
    platform::Viewport v;
    v.window_width_pt = Pick(320, 2000);
    v.window_height_pt = Pick(200, 1500);
    const int density = Pick(1, 2); // HiDPI draws two pixels a point
    v.output_width_px = v.window_width_pt * density;
    v.output_height_px = v.window_height_pt * density;
    for (;;) {
      const int x = Pick(-300, v.window_width_pt + 300);
      const int y = Pick(-300, v.window_height_pt + 300);
      if (!platform::over_image(v, x, y)) return platform::driver_point(v, x, y);
    }
  }

  // A click where the pointer is; or a drag released elsewhere, perhaps on
  // the driver's odd unit; or a chord whose buttons go down and up apart.
  void Press(std::uint16_t buttons) {
    switch (Pick(0, 7)) {
    case 0:
      headless::press(buttons);
      headless::move_driver(static_cast<std::uint16_t>(Pick(0, 639)), static_cast<std::uint16_t>(Pick(0, 199)));
      headless::release();
      break;
    case 1: {
      const std::uint16_t second = Allowed(static_cast<std::uint16_t>(Pick(1, 15)));
      headless::press(buttons);
      if (Pick(0, 1)) headless::idle_reads(Pick(1, 2));
      headless::press(buttons | second);
      if (Pick(0, 1))
        headless::move_driver(static_cast<std::uint16_t>(Pick(0, 639)), static_cast<std::uint16_t>(Pick(0, 199)));
      headless::press(second);
      headless::release();
      break;
    }
    default: headless::press(buttons), headless::release();
    }
    if (Pick(0, 3) == 0) headless::idle_reads(Pick(1, 3));
  }

  std::mt19937 rng_;
  bool allow_leaving_;
  int edge_;
  long played_ = 0;
};

class RandomInput : public testing::TestWithParam<unsigned> {};

// A quarter of the seeds may press the right button and so leave through
// the exit panel; the others must still be playing when their input runs out.
TEST_P(RandomInput, NeverBreaksTheGameNorHangs) {
  constexpr int kInputsPerRun = 4000;
  const unsigned seed = GetParam();
  testing_support::ResetProgram({.clock_seconds = seed});
  const bool allow_leaving = seed % 4 == 0;
  RandomPlayer player(seed, allow_leaving);
  Invariants invariants;
  // The buttons that a click's first read saw down (its flags), and those
  // of the click after which the program was set to leave.
  std::uint16_t last_click = 0, seen = 0, leaving_click = 0;
  headless::on_every_read([&] {
    invariants.Check();
    if (game::Exit == 1 && leaving_click == 0) leaving_click = last_click;
    const std::uint16_t now = headless::driver_state().buttons;
    if (seen == 0 && now != 0) last_click = now;
    seen = now;
  });
  for (int i = 0; i < kInputsPerRun; ++i) player.ScriptOne();

  const headless::Result result = headless::run(game::RunProgram);
  headless::on_every_read(nullptr);
  ASSERT_FALSE(HasFatalFailure());
  if (game::Exit == 1 && leaving_click == 0) leaving_click = last_click;
  if (allow_leaving && result.ended) {
    // Only the right button leaves, and only with exit code 0.
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(leaving_click & platform::kButtonRight) << "left on buttons " << leaving_click;
  } else {
    EXPECT_TRUE(result.script_ran_out) << "ended with " << result.exit_code << " without a right click";
    EXPECT_EQ(result.waiting_for, "mouse");
    EXPECT_EQ(player.played(), kInputsPerRun);
  }
  int games = 0, game_overs = 0;
  for (const auto& w : headless::console_writes()) game_overs += w.text == "GAME";
  for (const auto& t : headless::tones()) games += t.frequency_hz == 1760;
  std::printf("seed %u: %ld inputs played, %ld reads of the mouse, %d About calls, %d complete games, %s\n", seed,
              player.played(), invariants.reads(), games, game_overs,
              result.ended ? "then left through the exit panel" : "all of the input played");
  RecordProperty("inputs", static_cast<int>(player.played()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, testing::Range(1u, 337u));

} // namespace
