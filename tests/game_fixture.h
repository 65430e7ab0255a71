// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game module on the headless platform, with shapes of its own whose
// pixels tell what was drawn where, for tests that drive the game's
// procedures directly.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/dice.h"
#include "game/flow.h"
#include "game/layout.h"
#include "game/panels.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "tests/game_handler_stubs.h"
#include "tests/program_reset.h"

namespace fixture {

// Pixel values of the fixture shapes.
inline constexpr std::uint8_t kHandInk = 250;
inline constexpr std::uint8_t kAboutInk = 240;
inline constexpr std::uint8_t kPlayersInk = 241;
inline constexpr std::uint8_t kCupInk = 242;
inline std::uint8_t FaceInk(int value) { return static_cast<std::uint8_t>(230 + value); }
inline constexpr std::uint8_t kBackground = 99; // the fixture's table picture

struct Shapes {
  std::array<std::uint8_t, layout::kShapeFileBytes> block{};
  std::array<std::uint8_t, 64000> screen_buffer{};
};

inline Shapes& shapes() {
  static Shapes s;
  return s;
}

// Points the shape directory at fixture shapes: every shape a solid block
// of its own colour, the hand an arrow with transparent pixels.
inline void LoadFixtureShapes() {
  Shapes& s = shapes();
  std::uint8_t* hand = s.block.data();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) hand[y * 16 + x] = x <= y / 2 ? kHandInk : 0;
  std::uint8_t* const block = s.block.data();
  game::About = block + layout::kAboutOffset, std::fill_n(game::About, layout::kPanelBytes, kAboutInk);
  game::Players = block + layout::kPlayersOffset, std::fill_n(game::Players, layout::kPanelBytes, kPlayersInk);
  game::Cup = block + layout::kCupOffset, std::fill_n(game::Cup, layout::kCupBytes, kCupInk);
  std::uint8_t** faces[] = {&game::Die1, &game::Die2, &game::Die3, &game::Die4, &game::Die5, &game::Die6};
  for (int v = 1; v <= 6; ++v)
    *faces[v - 1] = block + layout::die_offset(v), std::fill_n(*faces[v - 1], layout::kDieBytes, FaceInk(v));
  std::uint8_t* const p = graphics::Numbers = block + layout::kNumbersOffset;
  for (int i = 0; i < layout::kNumbersBytes; ++i) p[i] = (i % 8 + i / 8) % 2; // a checkerboard glyph for every digit
  graphics::Hand = hand;
  graphics::ScrnBufr = s.screen_buffer.data();
}

// The game state of a turn under way, with the fixture picture on screen.
class GameTest : public testing::Test {
protected:
  void SetUp() override {
    testing_support::ResetProgram();
    LoadFixtureShapes();
    graphics::startgraph();
    mouse::mouse_open(0, 0);
    std::fill_n(graphics::VgaScreen, 64000, kBackground);
    game::InitData();
    game::NumPlayers = 1;
    stubs::calls().clear();
    graphics::ShowMouse();
  }

  // The screen without the cursor.
  static std::vector<std::uint8_t> ScreenWithoutCursor() {
    graphics::HideMouse();
    std::vector<std::uint8_t> screen(graphics::VgaScreen, graphics::VgaScreen + 64000);
    graphics::ShowMouse();
    return screen;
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

  static void PutDiceOnTable(const std::array<int, 5>& faces) {
    for (int n = 1; n <= 5; ++n) {
      game::CupBits[n] = 0;
      game::dd1val[n - 1] = static_cast<std::int16_t>(faces[static_cast<std::size_t>(n - 1)]);
      graphics::showshapeR(game::DieFace(faces[static_cast<std::size_t>(n - 1)]), static_cast<std::int16_t>(32 * n), 14,
                           17, 14);
    }
    game::dd1shape = game::DieFace(faces[0]);
    game::dd2shape = game::DieFace(faces[1]);
    game::dd3shape = game::DieFace(faces[2]);
    game::dd4shape = game::DieFace(faces[3]);
    game::dd5shape = game::DieFace(faces[4]);
  }

  static std::uint8_t Pixel(int x, int y) { return headless::pixel(x, y); }

  static std::vector<std::uint16_t> Frequencies() {
    std::vector<std::uint16_t> hz;
    for (const auto& tone : headless::tones()) hz.push_back(tone.frequency_hz);
    return hz;
  }

  static bool Wrote(const std::string& text) {
    for (const auto& w : headless::console_writes())
      if (w.text == text) return true;
    return false;
  }
};

} // namespace fixture
