// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scoring and help procedures on the headless platform, with shapes of
// the tests' own: a digit font whose cells can be read back as text, die
// faces that are solid blocks of their own colour, and a hand with
// transparent pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/help.h"
#include "game/layout.h"
#include "game/scoring.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/program_reset.h"

namespace scoretest {

using Dice = std::array<int, 5>;

inline constexpr std::uint8_t kHandInk = 250;
inline constexpr std::uint8_t kBackground = 99; // the fixture's table picture
inline std::uint8_t FaceInk(int value) { return static_cast<std::uint8_t>(230 + value); }

// Digit k's glyph inks its first k + 1 pixels, so a cell reads back as the
// digit whose count of ink pixels it holds (none: a space).
struct Shapes {
  std::array<std::uint8_t, 640> numbers{};
  std::array<std::array<std::uint8_t, 238>, 6> faces{};
  std::array<std::uint8_t, 256> hand{};
  std::array<std::uint8_t, 64000> screen_buffer{};
  Shapes() {
    for (int k = 0; k < 10; ++k) std::fill_n(numbers.begin() + 64 * k, k + 1, std::uint8_t{1});
    for (int v = 1; v <= 6; ++v) faces[static_cast<std::size_t>(v - 1)].fill(FaceInk(v));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) hand[static_cast<std::size_t>(y * 16 + x)] = x <= y / 2 ? kHandInk : 0;
  }
};

inline Shapes& shapes() {
  static Shapes s;
  return s;
}

// What three digit cells at (x, y) show, and in which colour.
struct Drawn {
  std::string text;
  std::uint8_t colour = 0; // of the ink; 0 when the cells are blank

  bool operator==(const Drawn&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Drawn& d) {
  return os << '"' << d.text << "\" in colour " << int{d.colour};
}

inline Drawn ReadDigits(int x, int y) {
  Drawn drawn;
  for (int cell = 0; cell < 3; ++cell) {
    int ink = 0;
    for (int i = 0; i < 64; ++i) {
      const std::uint8_t p = headless::pixel(x + 8 * cell + i % 8, y + i / 8);
      if (p == 0) continue;
      ++ink;
      drawn.colour = p;
    }
    drawn.text += ink == 0 ? ' ' : static_cast<char>('0' + ink - 1);
  }
  return drawn;
}

inline Drawn Digits(const char* text, int colour) { return {text, static_cast<std::uint8_t>(colour)}; }

// A turn under way: the fixture picture on the screen, the cursor shown,
// the sheet empty, one player, the dice still in the cup.
class SheetTest : public testing::Test {
protected:
  void SetUp() override {
    testing_support::ResetProgram();
    Shapes& s = shapes();
    graphics::Numbers = s.numbers.data();
    std::uint8_t** faces[] = {&game::Die1, &game::Die2, &game::Die3, &game::Die4, &game::Die5, &game::Die6};
    for (int v = 1; v <= 6; ++v) *faces[v - 1] = s.faces[static_cast<std::size_t>(v - 1)].data();
    graphics::Hand = s.hand.data();
    graphics::ScrnBufr = s.screen_buffer.data();
    graphics::startgraph();
    mouse::mouse_open(0, 0);
    graphics::getpalcolor(7, game::palsave);
    std::fill_n(graphics::VgaScreen, 64000, kBackground);
    game::InitData();
    game::NumPlayers = 1;
  }

  // Runs part of the game under the script; fails the test when the
  // script runs out before it returns.
  static void Run(const std::function<void()>& body) {
    const headless::Result result = headless::run([&] {
      body();
      return 0;
    });
    ASSERT_FALSE(result.script_ran_out) << "waited for " << result.waiting_for;
  }

  // The dice of a roll, all out of the cup, with rolls left.
  static void Throw(const Dice& faces) {
    for (int n = 1; n <= 5; ++n) {
      game::CupBits[n] = 0;
      game::dd1val[n - 1] = static_cast<std::int16_t>(faces[static_cast<std::size_t>(n - 1)]);
    }
    game::Rolls = 2;
  }

  // Puts the cursor where the last mouse read left it, as the click wait does.
  static void CursorAt(int x, int y) {
    mouse::MOUSE_EVENT_BUFFER.col = static_cast<std::uint16_t>(x);
    mouse::MOUSE_EVENT_BUFFER.row = static_cast<std::uint16_t>(y);
    graphics::ShowMouse();
  }

  static std::int16_t* Sheet(int player) { return game::P1Scores[player - 1]; }
  static Drawn DrawnAt(int player, int row) {
    return ReadDigits(layout::digits_left_x(player), layout::kRowY[static_cast<std::size_t>(row)]);
  }

  static std::vector<std::uint8_t> Screen() { return {graphics::VgaScreen, graphics::VgaScreen + 64000}; }

  static std::vector<std::uint8_t> PaletteEntry(int index) {
    return {headless::palette() + 3 * index, headless::palette() + 3 * index + 3};
  }

  // Every tone so far is the score beep, and there are this many.
  static void ExpectScoreBeeps(std::size_t count) {
    const auto& tones = headless::tones();
    EXPECT_EQ(tones.size(), count);
    for (const auto& tone : tones) {
      EXPECT_EQ(tone.frequency_hz, 200);
      EXPECT_EQ(tone.duration_us, 20'000u);
    }
    EXPECT_FALSE(headless::speaker_sounding());
  }
};

} // namespace scoretest
