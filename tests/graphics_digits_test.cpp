// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The digit font: opaque 8 x 8 cells in one colour, blank cells for the
// space and for every character without a glyph (which reads nothing
// outside the ten glyphs), and strings of abutting cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "graphics/graphics.h"
#include "platform/headless/headless.h"
#include "tests/case_names.h"
#include "tests/graphics_fixture.h"

namespace {

using graphics_test::background_at;

constexpr int kCellPx = 8;
constexpr std::uint8_t kColour = 6;

class Digits : public graphics_test::GraphicsTest {
protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // Each digit's glyph differs from the others'; ink is both 1 and 255
    // so that the glyph's own values can never pass for the colour.
    for (int k = 0; k < 10; ++k)
      for (int i = 0; i < kCellPx * kCellPx; ++i)
        numbers[static_cast<std::size_t>(k * 64 + i)] = (i + k) % 3 == 0 ? 0 : (i % 2 == 0 ? 1 : 255);
  }

  // What the cell at (x0, y0) holds with character c drawn in colour:
  // glyph ink in the colour, everything else of the cell 0.
  std::uint8_t cell_pixel(char c, std::uint8_t colour, int x0, int y0, int x, int y) const {
    if (c < '0' || c > '9') return 0;
    return numbers[static_cast<std::size_t>((c - '0') * 64 + (y - y0) * kCellPx + (x - x0))] != 0 ? colour : 0;
  }

  // The screen after drawing text at (x0, y0) over the background.
  void expect_text(const std::string& text, std::uint8_t colour, int x0, int y0) const {
    expect_screen([&](int x, int y) {
      if (y < y0 || y >= y0 + kCellPx || x < x0 || x >= x0 + kCellPx * static_cast<int>(text.size()))
        return background_at(x, y);
      const int cell = (x - x0) / kCellPx;
      return cell_pixel(text[static_cast<std::size_t>(cell)], colour, x0 + cell * kCellPx, y0, x, y);
    });
  }
};

TEST_F(Digits, EachDigitDrawsItsOwnGlyphInTheColour) {
  for (char c = '0'; c <= '9'; ++c) {
    SCOPED_TRACE(std::string("digit ") + c);
    paint_background();
    graphics::showchar(c, 100, 50, kColour);
    expect_text(std::string(1, c), kColour, 100, 50);
  }
}

// Cells that come out all 0, whatever the screen held before.
struct BlankCase {
  const char* what;
  char character;
  std::uint8_t colour;
  bool zero_glyphs; // all ten glyphs hold only background
};
void PrintTo(const BlankCase& b, std::ostream* os) { *os << b.what; }
constexpr BlankCase kBlankCells[] = {
    {"a space, every glyph inked", ' ', kColour, false},
    {"a digit whose glyph is all zero", '4', kColour, true},
    {"a digit in colour 0", '8', 0, false},
    {"the character before '0'", '/', kColour, false},
    {"the character after '9'", ':', kColour, false},
    {"a letter", 'A', kColour, false},
    {"the NUL", '\0', kColour, false},
    {"a negative character", static_cast<char>(0x80), kColour, false},
    {"the character 255", static_cast<char>(0xFF), kColour, false},
};

class BlankCell : public Digits, public testing::WithParamInterface<BlankCase> {};

TEST_P(BlankCell, WritesZeroToAll64Pixels) {
  const BlankCase b = GetParam();
  SCOPED_TRACE(b.what);
  if (b.zero_glyphs) std::fill(numbers.begin(), numbers.end(), 0);
  if (b.character == ' ') std::fill(numbers.begin(), numbers.end(), 255);
  graphics::showchar(b.character, 200, 120, b.colour);
  expect_screen(
      [](int x, int y) { return x >= 200 && x < 208 && y >= 120 && y < 128 ? std::uint8_t{0} : background_at(x, y); });
}

INSTANTIATE_TEST_SUITE_P(SpaceZeroGlyphColourZeroAndOthers, BlankCell, testing::ValuesIn(kBlankCells),
                         testing_support::PrintedName());

// Strings of abutting cells, at the places the score sheet uses and at the
// screen's edges, where the cells are cut to what is visible.
struct Text {
  const char* text;
  int x, y;
};
void PrintTo(const Text& t, std::ostream* os) { *os << '"' << t.text << "\" at (" << t.x << ", " << t.y << ")"; }
constexpr Text kTexts[] = {
    {"", 150, 100},   {"0123456789", 0, 0}, {"1 2", 205, 190}, {"9 0", 296, 192},
    {"88", 316, 196}, {"00", -4, -4},       {"5", 319, 199},
};

class String : public Digits, public testing::WithParamInterface<Text> {};

TEST_P(String, DrawsOneCellPerCharacterEightPixelsApart) {
  const Text t = GetParam();
  graphics::showstring(reinterpret_cast<const unsigned char*>(t.text), static_cast<std::int16_t>(t.x),
                       static_cast<std::int16_t>(t.y), kColour);
  expect_text(t.text, kColour, t.x, t.y);
}

INSTANTIATE_TEST_SUITE_P(SheetAndEdges, String, testing::ValuesIn(kTexts), testing_support::PrintedName());

TEST_F(Digits, TwoSpacesAndASevenBlankTwoCellsAndDrawTheSevenThird) {
  graphics::showstring(reinterpret_cast<const unsigned char*>("  7"), 110, 38, kColour);
  for (int y = 38; y < 46; ++y)
    for (int x = 110; x < 126; ++x) ASSERT_EQ(headless::pixel(x, y), 0) << x << "," << y;
  for (int y = 0; y < kCellPx; ++y)
    for (int x = 0; x < kCellPx; ++x)
      ASSERT_EQ(headless::pixel(126 + x, 38 + y), numbers[static_cast<std::size_t>(7 * 64 + y * 8 + x)] ? kColour : 0)
          << x << "," << y;
}

} // namespace
