// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The software cursor at every edge and corner: shown over the screen with
// its transparent pixels showing through, hidden leaving the screen as it
// was, and near the right and bottom edges clipped to its visible part with
// the save, the draw and the restore covering the same pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "tests/case_names.h"
#include "tests/graphics_fixture.h"

namespace {

using graphics_test::background_at;
using graphics_test::on_screen;
using graphics_test::Screen;
using graphics_test::screen_now;

constexpr int kHandPx = 16;

struct Position {
  int col, row;
};
void PrintTo(const Position& p, std::ostream* os) { *os << "(" << p.col << ", " << p.row << ")"; }
constexpr Position kPositions[] = {
    {0, 0},   {304, 184}, {305, 185}, {319, 199}, {319, 0},   {0, 199},   {304, 0},
    {305, 0}, {0, 184},   {0, 185},   {310, 90},  {150, 190}, {160, 100},
};

class Cursor : public graphics_test::GraphicsTest, public testing::WithParamInterface<Position> {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // The top-left pixel is ink (it is the pixel a click designates); a
    // scattering of zero bytes shows the screen through.
    for (int i = 0; i < kHandPx * kHandPx; ++i)
      hand[static_cast<std::size_t>(i)] = i % 5 == 3 ? 0 : static_cast<std::uint8_t>(110 + i % 140);
    mouse::MOUSE_EVENT_BUFFER.col = static_cast<std::uint16_t>(GetParam().col);
    mouse::MOUSE_EVENT_BUFFER.row = static_cast<std::uint16_t>(GetParam().row);
  }

  bool under_hand(int x, int y) const {
    const Position p = GetParam();
    return x >= p.col && x < p.col + kHandPx && y >= p.row && y < p.row + kHandPx;
  }
  std::uint8_t hand_at(int x, int y) const {
    const Position p = GetParam();
    return hand[static_cast<std::size_t>((y - p.row) * kHandPx + x - p.col)];
  }
  // The screen with the hand drawn over the background.
  std::uint8_t shown_at(int x, int y) const {
    return under_hand(x, y) && hand_at(x, y) != 0 ? hand_at(x, y) : background_at(x, y);
  }
};

TEST_P(Cursor, ShowDrawsTheVisiblePartOfTheHandTransparently) {
  graphics::ShowMouse();
  expect_screen([&](int x, int y) { return shown_at(x, y); });
  EXPECT_EQ(headless::pixel(GetParam().col, GetParam().row), hand[0]) << "the top-left pixel is the hand's first";
}

TEST_P(Cursor, ShowSavesThePixelsUnderTheVisiblePartInShapeLayout) {
  graphics::ShowMouse();
  const Position p = GetParam();
  int wrong = 0;
  for (int row = 0; row < kHandPx; ++row)
    for (int col = 0; col < kHandPx; ++col) {
      const int x = p.col + col, y = p.row + row;
      if (on_screen(x, y) && graphics::HandBuffer[row * kHandPx + col] != background_at(x, y)) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "saved bytes that are not the pixels beneath the hand";
}

TEST_P(Cursor, ShowThenHideLeavesTheScreenAsItWas) {
  graphics::ShowMouse();
  graphics::HideMouse();
  expect_background();
}

TEST_P(Cursor, ASecondHideChangesNothing) {
  graphics::ShowMouse();
  graphics::HideMouse();
  graphics::HideMouse();
  expect_background();
}

TEST_P(Cursor, HideRestoresExactlyThePixelsThatShowSaved) {
  graphics::ShowMouse();
  // Draw over the whole screen, then hide: the restore must put back the
  // saved pixels and touch nothing else.
  graphics::eraseshape(0, 0, 320, 200);
  graphics::HideMouse();
  expect_screen([&](int x, int y) { return under_hand(x, y) ? background_at(x, y) : std::uint8_t{0}; });
}

INSTANTIATE_TEST_SUITE_P(EdgesAndCorners, Cursor, testing::ValuesIn(kPositions), testing_support::PrintedName());

// The cursor goes where the last mouse read left the record, to the edge
// of the driver's range.
class CursorAtARead : public graphics_test::GraphicsTest {};

TEST_F(CursorAtARead, TheHandsTopLeftPixelIsTheClickedPixel) {
  for (int i = 0; i < kHandPx * kHandPx; ++i) hand[static_cast<std::size_t>(i)] = 250;
  ASSERT_EQ(mouse::mouse_open(0, 0), 0);
  headless::move_driver(639, 199);
  headless::press();
  headless::release();
  const auto result = headless::run([] {
    mouse::mouse_read(1);
    mouse::mouse_read(1);
    graphics::ShowMouse();
    return 0;
  });
  ASSERT_TRUE(result.ended);
  ASSERT_EQ(mouse::MOUSE_EVENT_BUFFER.col, 319);
  ASSERT_EQ(mouse::MOUSE_EVENT_BUFFER.row, 199);
  expect_screen([](int x, int y) { return x == 319 && y == 199 ? std::uint8_t{250} : background_at(x, y); });
  graphics::HideMouse();
  expect_background();
}

} // namespace
