// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The promises of platform.h, kept alike by both implementations: the
// video mode, the colour table and the display status that the graphics
// module relies on, the mouse driver, the waits, the calendar clock, the
// random numbers, the console, the key wait, the speaker and speech. This file is
// built once against the headless platform and once against the SDL one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <tuple>
#include <utility>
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

// ---- The mouse driver ----------------------------------------------------

using platform::kButtonLeft;
using platform::kButtonMiddle;
using platform::kButtonRight;
using platform::MouseDriverState;

// A read as buttons, x and y, which Google Test can compare and print.
using Read = std::tuple<int, int, int>;
Read AsRead(const MouseDriverState& s) { return {s.buttons, s.x, s.y}; }
Read NextRead() { return AsRead(platform::mouse_state()); }

class PlatformContractMouse : public PlatformContract {
protected:
  void SetUp() override {
    PlatformContract::SetUp();
    platform::set_video_mode(platform::kGraphicsMode);
    ASSERT_TRUE(platform::mouse_vector_installed());
    ASSERT_EQ(platform::mouse_reset(), platform::kMouseDriverPresent);
  }
};

// A press may be held back a moment (to see whether a second button joins
// it), so a busy poll finds a change within a few reads; none is lost.
Read ReadUntil(const Read& expected) {
  Read read{};
  for (int i = 0; i < 20; ++i)
    if ((read = NextRead()) == expected) break;
  return read;
}

// The driver's units: two across a pixel, one down.
Read At(std::uint16_t buttons, int col, int row) { return {buttons, col * 2, row}; }

TEST_F(PlatformContractMouse, MouseDriverResetPutsThePointerInTheMiddleWithNoButtonDown) {
  EXPECT_EQ(NextRead(), At(0, 160, 100));
}

TEST_F(PlatformContractMouse, MouseDriverReadsGiveTwoUnitsAPixelAcrossAndOneDownAndTheButtonsHeld) {
  struct Put {
    const char* what;
    int col, row;
    std::uint16_t buttons;
  };
  constexpr Put kPuts[] = {
      {"the top left corner", 0, 0, 0},
      {"the bottom right corner", 319, 199, 0},
      {"a move down alone", 319, 120, 0},
      {"a move across alone", 40, 120, 0},
      {"the left button", 40, 120, kButtonLeft},
      {"the left button held while the mouse moves down", 40, 121, kButtonLeft},
      {"both buttons", 40, 121, kButtonLeft | kButtonRight},
      {"the right button alone", 40, 121, kButtonRight},
      {"the middle button", 41, 121, kButtonMiddle},
      {"all let go", 41, 121, 0},
  };
  for (const Put& put : kPuts) {
    SCOPED_TRACE(put.what);
    contract::PutMouse(put.col, put.row, put.buttons);
    EXPECT_EQ(ReadUntil(At(put.buttons, put.col, put.row)), At(put.buttons, put.col, put.row));
    EXPECT_EQ(NextRead(), At(put.buttons, put.col, put.row)) << "the next read finds it still";
  }
}

TEST_F(PlatformContractMouse, MouseDriverSeesAClickBetweenTwoReadsDownWhereItWentDownThenUpWhereItCameUp) {
  contract::PutMouse(100, 50, 0);
  ASSERT_EQ(ReadUntil(At(0, 100, 50)), At(0, 100, 50));
  contract::PutMouse(100, 50, kButtonLeft);
  contract::PutMouse(110, 60, 0);
  EXPECT_EQ(ReadUntil(At(kButtonLeft, 100, 50)), At(kButtonLeft, 100, 50));
  EXPECT_EQ(NextRead(), At(0, 110, 60));
}

TEST_F(PlatformContractMouse, MouseDriverSetPositionIsWhereTheNextReadsFindAStillMouse) {
  platform::mouse_set_position(101, 57);
  EXPECT_EQ(NextRead(), (Read{0, 101, 57}));
  EXPECT_EQ(NextRead(), (Read{0, 101, 57}));
}

// ---- Waits, the clock and chance --------------------------------------------

constexpr std::uint64_t kNsPerMs = 1'000'000;

// The program's time moved by a chain of waits. A system may wake the
// program very late now and then and put it behind its schedule (the
// next wait then starts from the present): such a try is followed by
// another; a platform whose waits are wrong fails every try.
template <typename Waits>
std::uint64_t MovedBy(Waits waits, std::uint64_t expected_ns) {
  std::uint64_t moved = 0;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    platform::delay_ms(attempt == 1 ? 1 : 300); // from here on the program is on its schedule
    const std::uint64_t start = contract::ProgramTimeNs();
    waits();
    moved = contract::ProgramTimeNs() - start;
    if (moved <= expected_ns) break;
  }
  return moved;
}

TEST_F(PlatformContract, WaitsMoveTheProgramsTimeByExactlyTheirLengths) {
  platform::set_video_mode(platform::kGraphicsMode);
  const std::uint64_t moved = MovedBy(
      [] {
        platform::delay_ms(15);
        platform::delay_ms(40);
        platform::delay_ms(0);
        platform::delay_ms(10);
      },
      65 * kNsPerMs);
  EXPECT_EQ(moved, 65 * kNsPerMs);
}

TEST_F(PlatformContractMouse, WaitsPauseBetweenPollsForAWholeMultipleOfTheirLength) {
  // With news from the mouse the passes would not repeat: one length.
  std::uint64_t moved = 0;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    contract::PutMouse(60 + attempt, 70, 0);
    moved = MovedBy([] { platform::pause_between_polls_ms(40); }, 40 * kNsPerMs);
    if (moved % (40 * kNsPerMs) == 0) break;
  }
  EXPECT_GE(moved, 40 * kNsPerMs);
  EXPECT_EQ(moved % (40 * kNsPerMs), 0u) << moved << " ns";
}

TEST_F(PlatformContract, ClockCountsCalendarSecondsThatTheWaitsPass) {
  const std::uint32_t before = platform::clock_seconds();
  EXPECT_GT(before, 0u);
  platform::delay_ms(1000);
  const std::uint32_t after = platform::clock_seconds();
  EXPECT_GE(after, before + 1);
}

std::vector<int> Numbers(unsigned seed, int count) {
  platform::seed_random(seed);
  std::vector<int> numbers;
  numbers.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) numbers.push_back(platform::random_next());
  return numbers;
}

TEST_F(PlatformContract, RandomNumbersAreNeverNegativeRepeatForTheirSeedAndShowEveryFace) {
  // 2342946167 is the seed that a generator mixing its seed into a state of
  // 32 bits would mix into 0, where a shift generator stays for good.
  for (const unsigned seed : {0u, 1u, 12345u, 2342946167u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const std::vector<int> numbers = Numbers(seed, 6000);
    EXPECT_EQ(Numbers(seed, 6000), numbers) << "seeded alike, the numbers repeat";
    EXPECT_NE(Numbers(seed + 1, 6000), numbers) << "another seed, other numbers";
    EXPECT_TRUE(std::all_of(numbers.begin(), numbers.end(), [](int n) { return n >= 0; }));
    int faces[6] = {};
    for (const int n : numbers) ++faces[n % 6];
    for (int face = 0; face < 6; ++face) {
      EXPECT_GT(faces[face], 800) << "face " << face + 1;
      EXPECT_LT(faces[face], 1200) << "face " << face + 1;
    }
  }
}

// ---- The console, the key wait and the speaker -------------------------------

// The cells (column, row, from 1) that hold ink of the console's colour.
std::set<std::pair<int, int>> InkedCells() {
  std::set<std::pair<int, int>> cells;
  for (int y = 0; y < platform::kScreenHeightPx; ++y)
    for (int x = 0; x < platform::kScreenWidthPx; ++x) {
      const std::uint8_t pixel = platform::framebuffer()[y * platform::kScreenWidthPx + x];
      if (pixel == platform::kConsoleColour) cells.insert({x / 8 + 1, y / 8 + 1});
      EXPECT_TRUE(pixel == 0 || pixel == platform::kConsoleColour) << "(" << x << ", " << y << ")";
    }
  return cells;
}

TEST_F(PlatformContract, ConsoleTextGoesOnAtTheNextRowAfterColumn40AfterALineFeedAndPastTheLastRow) {
  platform::set_video_mode(platform::kGraphicsMode);
  platform::console_goto(39, 3);
  platform::console_write("##");
  platform::console_write("#");
  platform::console_goto(5, 10);
  platform::console_write("#\n#");
  platform::console_goto(1, 20);
  platform::console_write("\t \t  "); // a line of the help pages' blanks
  EXPECT_EQ(InkedCells(), (std::set<std::pair<int, int>>{{39, 3}, {40, 3}, {1, 4}, {5, 10}, {1, 11}}));
  // Past the last cell the text goes on at the start of a new last row:
  // the screen moves up a row.
  platform::console_goto(40, 25);
  platform::console_write("#");
  const std::set<std::pair<int, int>> expected = {{39, 2}, {40, 2}, {1, 3}, {5, 9}, {1, 10}, {40, 24}};
  EXPECT_EQ(InkedCells(), expected);
}

TEST_F(PlatformContract, KeyWaitReturnsOnceAKeyIsPressedWhileItWaits) {
  platform::set_video_mode(platform::kGraphicsMode);
  contract::PressKeyDuringNextKeyWait();
  platform::wait_key(); // a platform that missed the key would wait here for good
  SUCCEED();
}

TEST_F(PlatformContract, SpeakerSoundsFromTheLowestToneUpAndNotBelowIt) {
  platform::set_video_mode(platform::kGraphicsMode);
  platform::speaker_off(); // with nothing sounding: nothing happens
  platform::speaker_on(platform::kLowestToneHz - 1);
  platform::delay_ms(10);
  platform::speaker_off();
  EXPECT_FALSE(contract::SpeakerSounded());
  platform::speaker_on(platform::kLowestToneHz);
  platform::delay_ms(10);
  platform::speaker_off();
  platform::delay_ms(5);
  EXPECT_TRUE(contract::SpeakerSounded());
}

// ---- Speech --------------------------------------------------------------------

// What reached the system's speech since it had heard this many lines.
std::vector<platform::Line> SpokenSince(std::size_t before) {
  const std::vector<platform::Line> lines = contract::SpokenSoFar();
  return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
}

// What reached it while a key that asks was pressed.
std::vector<platform::Line> SpokenAsked(platform::Ask what) {
  const std::size_t before = contract::SpokenSoFar().size();
  contract::PressAskingKey(what);
  platform::delay_ms(20);
  platform::mouse_state();
  return SpokenSince(before);
}

TEST_F(PlatformContractMouse, SpeechNeverWaitsSaysNothingWhileOffAndLRepeatsTheLastLine) {
  using platform::Ask;
  using platform::Line;
  contract::KeepSpeech();
  platform::set_answer(platform::Topic::kSpeechOn, "Speech on.");
  platform::set_answer(platform::Topic::kSpeechOff, "Speech off.");
  // Speech starts on or off as the system says (whether a screen reader
  // runs); V turns it on or off and says so, as the last thing heard.
  std::vector<Line> heard = SpokenAsked(Ask::kSpeechOnOff);
  if (heard == std::vector<Line>{{"Speech off.", true}}) heard = SpokenAsked(Ask::kSpeechOnOff);
  ASSERT_EQ(heard, (std::vector<Line>{{"Speech on.", true}}));

  platform::delay_ms(10); // from here on the program is on its schedule
  const std::uint64_t start = contract::ProgramTimeNs();
  const std::size_t before = contract::SpokenSoFar().size();
  platform::say("Rolled 3, 3, 5, 2, 6.");
  platform::say("Chance, open, 19 points.", true);
  EXPECT_EQ(contract::ProgramTimeNs(), start) << "saying takes none of the program's time";
  EXPECT_EQ(SpokenSince(before),
            (std::vector<Line>{{"Rolled 3, 3, 5, 2, 6.", false}, {"Chance, open, 19 points.", true}}));
  EXPECT_EQ(SpokenAsked(Ask::kLastLine), (std::vector<Line>{{"Chance, open, 19 points.", true}}));

  EXPECT_EQ(SpokenAsked(Ask::kSpeechOnOff), (std::vector<Line>{{"Speech off.", true}}));
  const std::size_t off = contract::SpokenSoFar().size();
  platform::say("Player 2's turn.");
  EXPECT_EQ(SpokenSince(off), std::vector<Line>{}) << "off: nothing goes out";
  EXPECT_EQ(SpokenAsked(Ask::kLastLine), std::vector<Line>{}) << "off: L says nothing";
  EXPECT_EQ(SpokenAsked(Ask::kSpeechOnOff), (std::vector<Line>{{"Speech on.", true}}));
  EXPECT_EQ(SpokenAsked(Ask::kLastLine), (std::vector<Line>{{"Player 2's turn.", true}}))
      << "the line said while off is the last one";
}

} // namespace
