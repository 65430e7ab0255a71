// The promises of platform.h that the graphics module relies on, kept alike
// by both implementations: this file is built once against the headless
// platform and once against the SDL one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/common.h"
#include "platform/platform.h"
#include "tests/platform_contract.h"

namespace {

class PlatformContract : public testing::Test {
protected:
  void SetUp() override { contract::FreshPlatform(); }
};

std::vector<std::uint8_t> Entry(int index) {
  std::uint8_t rgb[3];
  platform::get_palette_entry(index, rgb);
  return {rgb, rgb + 3};
}

TEST_F(PlatformContract, TheModeFoundAtStartIsColourTextWhateverModeIsSetLater) {
  // endgraph restores this mode: it must not follow the mode in force.
  EXPECT_EQ(platform::video_mode(), platform::kTextMode);
  platform::set_video_mode(platform::kGraphicsMode);
  EXPECT_EQ(platform::video_mode(), platform::kTextMode);
  platform::set_video_mode(platform::kTextMode);
  platform::set_video_mode(platform::kGraphicsMode);
  EXPECT_EQ(platform::video_mode(), platform::kTextMode);
}

TEST_F(PlatformContract, GraphicsModeClearsLoadsTheDefaultColoursAndHomesTheCursor) {
  platform::set_video_mode(platform::kGraphicsMode);
  std::fill_n(platform::framebuffer(), platform::kScreenBytes, 9);
  platform::set_palette_entry(7, std::array<std::uint8_t, 3>{1, 2, 3}.data());
  platform::console_goto(20, 12);
  platform::set_video_mode(platform::kGraphicsMode);

  EXPECT_TRUE(std::all_of(platform::framebuffer(), platform::framebuffer() + platform::kScreenBytes,
                          [](std::uint8_t p) { return p == 0; }));
  std::uint8_t expected[platform::kPaletteBytes];
  platform::default_palette(expected);
  for (int entry = 0; entry < 256; ++entry)
    ASSERT_EQ(Entry(entry), std::vector<std::uint8_t>(expected + entry * 3, expected + entry * 3 + 3))
        << "entry " << entry;
  // Entries the graphics module and the console rely on, as literals.
  EXPECT_EQ(Entry(0), (std::vector<std::uint8_t>{0, 0, 0}));
  EXPECT_EQ(Entry(7), (std::vector<std::uint8_t>{42, 42, 42}));
  EXPECT_EQ(Entry(15), (std::vector<std::uint8_t>{63, 63, 63}));

  platform::console_write("#");
  int inked_inside = 0, inked_outside = 0;
  for (int y = 0; y < platform::kScreenHeightPx; ++y)
    for (int x = 0; x < platform::kScreenWidthPx; ++x)
      if (platform::framebuffer()[y * platform::kScreenWidthPx + x] == platform::kConsoleColour)
        ++(x < 8 && y < 8 ? inked_inside : inked_outside);
  EXPECT_GT(inked_inside, 0) << "the text starts at cell (1, 1)";
  EXPECT_EQ(inked_outside, 0);
}

TEST_F(PlatformContract, ColourTableRoundTripsEveryEntryInSixBits) {
  platform::set_video_mode(platform::kGraphicsMode);
  std::uint8_t table[platform::kPaletteBytes];
  for (int i = 0; i < platform::kPaletteBytes; ++i) table[i] = static_cast<std::uint8_t>((i * 7 + i / 3) % 64);
  platform::load_palette(table);
  for (int entry = 0; entry < 256; ++entry) {
    const std::vector<std::uint8_t> loaded(table + entry * 3, table + entry * 3 + 3);
    ASSERT_EQ(Entry(entry), loaded) << "entry " << entry;
    platform::set_palette_entry(entry, Entry(entry).data());
    ASSERT_EQ(Entry(entry), loaded) << "entry " << entry << " set to what it read";
  }
  const std::uint8_t help[3] = {48, 0, 48};
  platform::set_palette_entry(7, help);
  EXPECT_EQ(Entry(7), std::vector<std::uint8_t>(help, help + 3));
  EXPECT_EQ(Entry(8), std::vector<std::uint8_t>(table + 24, table + 27)) << "its neighbour is untouched";
  // The adapter holds six bits a component.
  const std::uint8_t wide[3] = {64 + 5, 255, 128};
  platform::set_palette_entry(9, wide);
  EXPECT_EQ(Entry(9), (std::vector<std::uint8_t>{5, 63, 0}));
}

TEST_F(PlatformContract, TheBlankingBitTogglesSoThatTheStatusWaitEnds) {
  // The status wait of the click loop: until bit 0 reads 0, then until it
  // reads 1. Both phases come round again and again, and the wait ends on
  // a set bit. (How long it takes, about a scan line, is measured by
  // bench_platform: a busy machine would make a timed test flake.)
  platform::set_video_mode(platform::kGraphicsMode);
  for (int i = 0; i < 101; ++i) {
    while (platform::display_status() & platform::kStatusBlanking) {
    }
    std::uint8_t status = 0;
    while (!((status = platform::display_status()) & platform::kStatusBlanking)) {
    }
    ASSERT_EQ(status, platform::kStatusBlanking);
  }
}

} // namespace
