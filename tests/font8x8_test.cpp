// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The console font: a glyph with ink for every printable character but the
// space, no two alike, and blank cells outside printable ASCII.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string_view>

#include "platform/picture/font8x8.h"

namespace {

using Rows = std::array<std::uint8_t, 8>;

Rows rows_of(const platform::Glyph8x8& glyph) {
  Rows rows{};
  for (int i = 0; i < 8; ++i) rows[i] = glyph.rows[i];
  return rows;
}

TEST(Font8x8, EveryPrintableCharacterButTheSpaceHasItsOwnInkedGlyph) {
  EXPECT_EQ(rows_of(platform::font_glyph(' ')), Rows{});
  std::set<Rows> seen;
  for (char c = '!'; c <= '~'; ++c) {
    const Rows rows = rows_of(platform::font_glyph(c));
    EXPECT_NE(rows, Rows{}) << c;
    EXPECT_TRUE(seen.insert(rows).second) << "'" << c << "' looks like another character";
  }
}

TEST(Font8x8, CapitalsAndDigitsLeaveTheLastColumnBlankSoNeighboursNeverTouch) {
  for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
    for (std::uint8_t row : platform::font_glyph(c).rows) EXPECT_EQ(row & 0x01, 0) << c;
}

TEST(Font8x8, CharactersOutsidePrintableAsciiAreBlank) {
  for (char c : {'\0', '\t', '\x1f', '\x7f', static_cast<char>(0xE9)})
    EXPECT_EQ(rows_of(platform::font_glyph(c)), Rows{}) << static_cast<int>(c);
}

} // namespace
