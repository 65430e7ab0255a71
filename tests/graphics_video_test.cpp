// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The video mode found at start-up and restored at the end, the colour
// table passed through unchanged, and the status wait ending at the start
// of the next blanking interval.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "platform/common.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tests/case_names.h"

namespace {

class Video : public testing::Test {
protected:
  void SetUp() override { headless::reset(); }
};

// ---- Mode -------------------------------------------------------------

class StartMode : public Video, public testing::WithParamInterface<std::uint8_t> {};

TEST_P(StartMode, EndgraphRestoresTheModeFoundByStartgraph) {
  const std::uint8_t start = GetParam();
  headless::reset({.start_mode = start});
  graphics::oldmode = 0xAA; // whatever a previous run left

  graphics::startgraph();
  EXPECT_EQ(graphics::oldmode, start);
  EXPECT_EQ(headless::current_mode(), platform::kGraphicsMode);
  EXPECT_EQ(headless::mode_history(), std::vector<std::uint8_t>{platform::kGraphicsMode});

  graphics::endgraph();
  EXPECT_EQ(headless::current_mode(), start);
  EXPECT_EQ(headless::mode_history(), (std::vector<std::uint8_t>{platform::kGraphicsMode, start}));
}

INSTANTIATE_TEST_SUITE_P(TextMonochromeAndGraphics, StartMode,
                         testing::Values(platform::kTextMode, std::uint8_t{0x07}, std::uint8_t{0x01},
                                         platform::kGraphicsMode),
                         [](const auto& info) { return "mode" + std::to_string(info.param); });

TEST_F(Video, TheScreenPointerIsTheFramebufferBeforeAndAfterTheModeSwitch) {
  EXPECT_EQ(graphics::VgaScreen, platform::framebuffer());
  graphics::startgraph();
  EXPECT_EQ(graphics::VgaScreen, platform::framebuffer());
}

// ---- Colour table -----------------------------------------------------

// Every byte differs from its neighbours and from the zeroed table of a
// fresh machine, entry 0 included.
std::vector<std::uint8_t> patterned_table() {
  std::vector<std::uint8_t> table(platform::kPaletteBytes);
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(1 + (i * 7) % 63);
  return table;
}

bool table_is(const std::vector<std::uint8_t>& expected) {
  return std::memcmp(headless::palette(), expected.data(), platform::kPaletteBytes) == 0;
}

TEST_F(Video, NewpaletteLoadsAll256EntriesUnchanged) {
  const auto table = patterned_table();
  graphics::newpalette(table.data());
  for (int i = 0; i < platform::kPaletteBytes; ++i) ASSERT_EQ(headless::palette()[i], table[i]) << "byte " << i;
}

TEST_F(Video, GetThenSetLeavesEveryEntryAndItsNeighboursUnchanged) {
  const auto table = patterned_table();
  graphics::newpalette(table.data());
  for (std::int16_t n = 0; n < 256; ++n) {
    std::uint8_t rgb[3] = {99, 99, 99};
    graphics::getpalcolor(n, rgb);
    ASSERT_EQ(rgb[0], table[n * 3u]) << "red of " << n;
    ASSERT_EQ(rgb[1], table[n * 3u + 1]) << "green of " << n;
    ASSERT_EQ(rgb[2], table[n * 3u + 2]) << "blue of " << n;
    graphics::setpalcolor(n, rgb);
    ASSERT_TRUE(table_is(table)) << "after entry " << n;
  }
}

class PaletteEntry : public Video, public testing::WithParamInterface<std::int16_t> {};

TEST_P(PaletteEntry, SetpalcolorChangesThatEntryAloneInRedGreenBlueOrder) {
  const std::int16_t n = GetParam();
  auto table = patterned_table();
  graphics::newpalette(table.data());
  const std::uint8_t help[3] = {48, 0, 47};
  graphics::setpalcolor(n, help);
  std::memcpy(&table[static_cast<std::size_t>(n) * 3], help, 3);
  EXPECT_TRUE(table_is(table));
  std::uint8_t back[3] = {};
  graphics::getpalcolor(n, back);
  EXPECT_EQ(std::memcmp(back, help, 3), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstHelpAndLast, PaletteEntry,
                         testing::Values(std::int16_t{0}, std::int16_t{7}, std::int16_t{255}),
                         [](const auto& info) { return "entry" + std::to_string(info.param); });

// ---- Status wait ----------------------------------------------------------

// Where vblank is entered, by the number of status reads (half a
// microsecond each on the headless display) or milliseconds spent first.
struct Entry {
  const char* where;
  int status_reads;
  unsigned delay_ms;
};
void PrintTo(const Entry& e, std::ostream* os) { *os << e.where; }
constexpr Entry kEntries[] = {
    {"at the start of a blanking interval", 0, 0},
    {"late in a blanking interval", 10, 0},
    {"at the last read of a blanking interval", 11, 0},
    {"just after a blanking interval", 12, 0},
    {"in the middle of a line", 40, 0},
    {"just before the next line", 62, 0},
    {"a millisecond in, mid-line", 0, 1},
};

class Vblank : public Video, public testing::WithParamInterface<Entry> {};

TEST_P(Vblank, EndsAtTheStartOfTheNextBlankingIntervalNeverInsideTheCurrentOne) {
  const Entry e = GetParam();
  SCOPED_TRACE(e.where);
  platform::delay_ms(e.delay_ms);
  for (int i = 0; i < e.status_reads; ++i) platform::display_status();
  const std::uint64_t entered_ns = headless::now_us() * 1000;
  const std::uint64_t entry_line = entered_ns / platform::kScanLineNs;

  graphics::vblank();

  // The headless clock reads in whole microseconds: allow for the rest.
  const std::uint64_t left_ns = headless::now_us() * 1000;
  const std::uint64_t next_line_ns = (entry_line + 1) * platform::kScanLineNs;
  EXPECT_GE(left_ns + 999, next_line_ns) << "returned inside the line it was entered in";
  EXPECT_LT(left_ns, next_line_ns + platform::kBlankingNs) << "missed the start of the next blanking interval";
  EXPECT_TRUE(platform::display_status() & platform::kStatusBlanking) << "returned outside a blanking interval";
}

INSTANTIATE_TEST_SUITE_P(WithinALine, Vblank, testing::ValuesIn(kEntries), testing_support::PrintedName());

} // namespace
