// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Console text: placement, wrapping, tabs, line feeds and scrolling.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/common.h"
#include "platform/picture/font8x8.h"
#include "platform/platform.h"

namespace {

using platform::ConsoleCursor;

struct Screen {
  std::array<std::uint8_t, platform::kScreenBytes> px{};
  std::uint8_t at(int x, int y) const { return px[static_cast<std::size_t>(y * 320 + x)]; }
  // Whether any pixel of text cell (column, row) holds the console colour.
  bool cell_inked(int column, int row) const {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (at((column - 1) * 8 + x, (row - 1) * 8 + y) == platform::kConsoleColour) return true;
    return false;
  }
};

TEST(ConsoleText, GlyphPixelsTakeColourSevenAndTheRestStays) {
  Screen screen;
  screen.px.fill(42);
  ConsoleCursor cursor{11, 13};
  platform::console_draw(screen.px.data(), cursor, "H");
  const platform::Glyph8x8& h = platform::font_glyph('H');
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool ink = h.rows[y] & (0x80 >> x);
      EXPECT_EQ(screen.at(80 + x, 96 + y), ink ? 7 : 42) << x << "," << y;
    }
  EXPECT_EQ(cursor.column, 12);
  EXPECT_EQ(cursor.row, 13);
}

struct CursorCase {
  const char* name;
  ConsoleCursor start;
  const char* text;
  ConsoleCursor end;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class ConsoleCursorMoves : public testing::TestWithParam<CursorCase> {};

TEST_P(ConsoleCursorMoves, EndsWhereTheConsoleWould) {
  Screen screen;
  ConsoleCursor cursor = GetParam().start;
  platform::console_draw(screen.px.data(), cursor, GetParam().text);
  EXPECT_EQ(cursor.column, GetParam().end.column);
  EXPECT_EQ(cursor.row, GetParam().end.row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleCursorMoves,
    testing::Values(
        CursorCase{"four_letters", {34, 23}, "GAME", {38, 23}},
        CursorCase{"wrap_after_column_40", {39, 1}, "ABC", {2, 2}},
        CursorCase{"exactly_forty_wraps", {1, 5}, "0123456789012345678901234567890123456789", {1, 6}},
        CursorCase{"line_feed", {17, 3}, "A\nB", {2, 4}}, CursorCase{"carriage_return", {17, 3}, "AB\r", {1, 3}},
        CursorCase{"tab_from_column_1", {1, 1}, "\t", {9, 1}}, CursorCase{"tab_from_column_9", {9, 1}, "\t", {17, 1}},
        CursorCase{"tab_from_column_12", {12, 1}, "\t", {17, 1}},
        CursorCase{"tab_at_column_40_wraps", {40, 1}, "\t", {1, 2}}, CursorCase{"empty", {5, 5}, "", {5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleText, LinesOfTabsAndSpacesLeaveAnErasedScreenBlank) {
  Screen screen;
  ConsoleCursor cursor{1, 7};
  platform::console_draw(screen.px.data(), cursor, "\t\t \t    \t\t\t   \t ");
  for (std::uint8_t p : screen.px) ASSERT_EQ(p, 0);
}

TEST(ConsoleText, WritingPastTheLastRowScrollsUpOneRow) {
  Screen screen;
  ConsoleCursor cursor{1, 25};
  platform::console_draw(screen.px.data(), cursor, "X");
  EXPECT_TRUE(screen.cell_inked(1, 25));
  platform::console_draw(screen.px.data(), cursor, "\nY");
  EXPECT_TRUE(screen.cell_inked(1, 24)); // the X moved up a row
  EXPECT_TRUE(screen.cell_inked(1, 25)); // the Y is on the last row
  EXPECT_EQ(cursor.row, 25);
}

TEST(ConsoleText, EveryPrintableCharacterHasInkAndTheSpaceHasNone) {
  for (char c = '!'; c <= '~'; ++c) {
    const platform::Glyph8x8& g = platform::font_glyph(c);
    int ink = 0;
    for (std::uint8_t row : g.rows) ink += row != 0;
    EXPECT_GT(ink, 0) << c;
  }
  for (std::uint8_t row : platform::font_glyph(' ').rows) EXPECT_EQ(row, 0);
  for (std::uint8_t row : platform::font_glyph('\x7f').rows) EXPECT_EQ(row, 0);
}

} // namespace
