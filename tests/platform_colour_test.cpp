// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 6-to-8-bit colour rule, for every one of the 64 values: the six bits
// on top, and below them the two highest bits once more.
#include <gtest/gtest.h>

#include "platform/picture/colour.h"

namespace {

TEST(Colour, EachOfThe64ValuesRepeatsItsTopTwoBitsBelowItsSixBits) {
  for (int v = 0; v < 64; ++v) {
    const int eight = platform::expand_component(static_cast<std::uint8_t>(v));
    for (int bit = 2; bit < 8; ++bit) EXPECT_EQ(eight >> bit & 1, v >> (bit - 2) & 1) << v << " bit " << bit;
    for (int bit = 0; bit < 2; ++bit) EXPECT_EQ(eight >> bit & 1, v >> (bit + 4) & 1) << v << " bit " << bit;
  }
}

TEST(Colour, TheEndsAndTheQuartersLandWhereTheRuleSays) {
  struct Case {
    std::uint8_t six, eight;
  };
  constexpr Case kCases[] = {{0, 0}, {1, 4}, {15, 60}, {16, 65}, {31, 125}, {32, 130}, {48, 195}, {62, 251}, {63, 255}};
  for (const Case& c : kCases) EXPECT_EQ(platform::expand_component(c.six), c.eight) << int{c.six};
}

TEST(Colour, BitsAboveTheSixAreIgnored) {
  EXPECT_EQ(platform::expand_component(64 + 5), platform::expand_component(5));
  EXPECT_EQ(platform::expand_component(255), 255);
}

} // namespace
