// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help pages on the screen: which page a click on the title column
// opens, what a page shows while it waits, the general help page, the
// score preview, and what the closing click does afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/helptext.h"
#include "score_fixture.h"

namespace {

using scoretest::Digits;
using scoretest::FaceInk;
using scoretest::kHandInk;
using scoretest::SheetTest;

// The lines written on the console, in order; each page writes its line i
// at column 1 of row i.
std::vector<std::string> WrittenLines() {
  std::vector<std::string> lines;
  int row = 0;
  for (const auto& w : headless::console_writes()) {
    EXPECT_EQ(w.column, 1);
    row = w.row == 1 ? 1 : row + 1;
    EXPECT_EQ(w.row, row);
    lines.push_back(w.text);
  }
  return lines;
}

// The three digit cells of a row still show the fixture picture.
bool Untouched(int player, int row) {
  for (int i = 0; i < 24 * 8; ++i)
    if (headless::pixel(layout::digits_left_x(player) + i % 24, game::RowY(row) + i / 24) != scoretest::kBackground)
      return false;
  return true;
}

std::vector<std::string> PageLines(int index) {
  std::vector<std::string> lines;
  lines.reserve(help::DirxList[index][0]);
  for (int i = 0; i < help::DirxList[index][0]; ++i) lines.emplace_back(help::DirList[index][i]);
  return lines;
}

class HelpScreens : public SheetTest {
protected:
  // The rest of a pass of the click loop after the Help button's handler.
  static void RestOfPass() {
    game::InScore();
    game::InDirections();
  }
};

TEST_F(HelpScreens, TheTitleColumnOpensThePageOfTheRowClicked) {
  constexpr struct {
    int x;
    int y;
    int page;
  } kClicks[] = {
      {100, 37, 0},  {50, 45, 0},   {50, 46, 1},    {0, 108, 7},   {50, 109, 8},
      {50, 117, 8},  {50, 118, 9},  {50, 126, 9},   {50, 127, 10}, {50, 171, 14},
      {50, 189, 16}, {50, 190, 17}, {100, 198, 17}, {50, 199, 17}, // the last row is still inside the lower section's
                                                                   // outline
  };
  for (const auto& c : kClicks) {
    headless::reset();
    graphics::startgraph();
    std::fill_n(graphics::VgaScreen, 64000, scoretest::kBackground);
    CursorAt(c.x, c.y);
    headless::click(c.x, c.y);
    Run([] { game::InDirections(); });
    EXPECT_EQ(WrittenLines(), PageLines(c.page)) << "click at " << c.x << ", " << c.y;
    EXPECT_EQ(headless::steps_left(), 0u);
    graphics::HideMouse();
  }
}

TEST_F(HelpScreens, ClicksOutsideTheTitleColumnOpenNothing) {
  constexpr struct {
    int x;
    int y;
  } kClicks[] = {{101, 100}, {0, 36}, {100, 36}, {101, 37}, {319, 199}, {150, 175}, {0, 0}};
  for (const auto& c : kClicks) {
    CursorAt(c.x, c.y);
    const auto before = Screen();
    headless::click(c.x, c.y); // would close a page, if one opened
    Run([] { game::InDirections(); });
    EXPECT_TRUE(headless::console_writes().empty()) << c.x << ", " << c.y;
    EXPECT_EQ(headless::steps_left(), 3u) << "no click was waited for at " << c.x << ", " << c.y;
    EXPECT_EQ(Screen(), before);
    graphics::HideMouse();
    headless::reset();
    graphics::startgraph();
  }
}

// What a box page shows while it waits: an erased screen, the text in the
// help colour, and the example dice at their fixed places.
TEST_F(HelpScreens, ABoxPageShowsItsDiceAndGivesTheScreenAndColourBack) {
  constexpr struct {
    int y;
    int dice[5]; // 0: no die
  } kPages[] = {
      {40, {1, 4, 1, 1, 6}},  // ACES
      {166, {4, 4, 4, 4, 4}}, // VORTANE
      {94, {0, 0, 0, 0, 0}},  // BONUS
      {192, {0, 0, 0, 0, 0}}, // GRAND TOTAL
  };
  const std::uint8_t start_colour[3] = {42, 42, 42};
  for (const auto& page : kPages) {
    graphics::setpalcolor(7, start_colour);
    graphics::getpalcolor(7, game::palsave);
    CursorAt(60, page.y);
    const auto before = Screen();
    bool checked = false;
    headless::at_next_read([&] {
      checked = true;
      EXPECT_EQ(PaletteEntry(7), (std::vector<std::uint8_t>{48, 0, 48})) << page.y;
      int face_pixels = 0;
      for (int i = 0; i < 64000; ++i) {
        const std::uint8_t p = graphics::VgaScreen[i];
        face_pixels += p >= FaceInk(1) && p <= FaceInk(6);
      }
      int die_pixels = 0;
      for (int j = 0; j < 5; ++j) {
        if (page.dice[j] == 0) continue;
        for (int i = 0; i < 17 * 14; ++i) {
          const int x = 96 + 32 * j + i % 17, y = 76 + i / 17;
          ASSERT_EQ(headless::pixel(x, y), FaceInk(page.dice[j]))
              << "die " << j + 1 << " at " << x << ", " << y << " of the page at y " << page.y;
          ++die_pixels;
        }
      }
      EXPECT_EQ(face_pixels, die_pixels) << "no die anywhere else, on the page at y " << page.y;
      EXPECT_NE(headless::pixel(60, page.y), kHandInk) << "no cursor while a page waits";
      EXPECT_EQ(headless::pixel(319, 199), 0) << "the screen is erased";
    });
    headless::click(60, page.y);
    Run([] { game::InDirections(); });
    EXPECT_TRUE(checked);
    EXPECT_EQ(PaletteEntry(7), (std::vector<std::uint8_t>(start_colour, start_colour + 3))) << page.y;
    EXPECT_EQ(Screen(), before) << page.y;
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.fs, 0) << "the closing click is not taken again";
    graphics::HideMouse();
  }
}

TEST_F(HelpScreens, APageClosesOnTheLeftOrTheRightButtonButNotTheMiddleOneAlone) {
  for (std::uint16_t button : {platform::kButtonLeft, platform::kButtonRight}) {
    CursorAt(40, 40);
    bool still_open = false;
    headless::press(platform::kButtonMiddle);
    headless::release();
    headless::at_next_read([&] { still_open = headless::console_writes().size() == 11; });
    headless::click(40, 60, button);
    Run([] { game::InDirections(); });
    EXPECT_TRUE(still_open) << "button " << button;
    EXPECT_EQ(headless::steps_left(), 0u);
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.row, 60) << "the closing click's place stays in the record";
    graphics::HideMouse();
    headless::reset();
    graphics::startgraph();
  }
}

TEST_F(HelpScreens, HelpWithADieInTheCupShowsTheGeneralPage) {
  const std::vector<std::string> help_lines(help::HelpMsg, help::HelpMsg + help::kHelpLines);
  for (int die = 0; die <= 5; ++die) { // 0: the turn's first roll still to come
    game::InitData();
    if (die > 0) {
      Throw({1, 2, 3, 4, 5});
      game::CupBits[die] = 1;
    }
    CursorAt(270, 120);
    const auto before = Screen();
    headless::at_next_read([] { EXPECT_EQ(PaletteEntry(7), (std::vector<std::uint8_t>{48, 0, 48})); });
    headless::click(270, 120);
    Run([] { game::Help(); });
    EXPECT_EQ(WrittenLines(), help_lines) << "die " << die << " in the cup";
    EXPECT_EQ(PaletteEntry(7), std::vector<std::uint8_t>(game::palsave, game::palsave + 3));
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(game::HelpOn, 0);
    EXPECT_TRUE(headless::tones().empty());
    graphics::HideMouse();
    headless::reset();
    graphics::startgraph();
    graphics::getpalcolor(7, game::palsave);
  }
}

// The score preview: the current player's empty boxes show what the dice
// would score, in colour 15, each with a beep; nothing is kept.
TEST_F(HelpScreens, ThePreviewShowsEveryEmptyBoxInColour15AndKeepsNothing) {
  game::NumPlayers = 2;
  game::Player = 2;
  Sheet(2)[0] = 2;
  game::BinDec(2, game::ddTstr);
  graphics::showstring(reinterpret_cast<const unsigned char*>(game::ddTstr), 142, 38, 6);
  Throw({3, 3, 3, 5, 5});
  game::Rolls = 0; // no roll left: still a preview
  CursorAt(270, 120);
  const auto before = Screen();
  const auto palette_before = PaletteEntry(7);

  // The empty boxes' values for 3 3 3 5 5, rows 1-5 and 8-14.
  const struct {
    int row;
    const char* text;
  } kPreview[] = {{1, "  0"}, {2, "  9"},  {3, "  0"},  {4, " 10"},  {5, "  0"},  {8, " 19"},
                  {9, "  0"}, {10, " 25"}, {11, "  0"}, {12, "  0"}, {13, "  0"}, {14, " 19"}};
  headless::at_next_read([&] {
    EXPECT_EQ(DrawnAt(2, 0), Digits("  2", 6)) << "a filled box is left as it is";
    for (const auto& box : kPreview) EXPECT_EQ(DrawnAt(2, box.row), Digits(box.text, 15)) << "row " << box.row;
    for (int row : {6, 7, 15, 16}) EXPECT_TRUE(Untouched(2, row)) << "total row " << row;
    EXPECT_EQ(headless::pixel(270, 120), kHandInk) << "the cursor stays drawn at its old place";
    ExpectScoreBeeps(12);
  });
  headless::click(270, 120);
  Run([] { game::Help(); });

  EXPECT_EQ(Sheet(2)[0], 2);
  for (int row = 1; row < 17; ++row) EXPECT_EQ(Sheet(2)[row], game::kEmpty) << row;
  EXPECT_EQ(game::Scored, 0);
  EXPECT_EQ(game::HelpOn, 0);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(PaletteEntry(7), palette_before) << "the preview leaves the colour table alone";
  EXPECT_TRUE(headless::console_writes().empty());
  ExpectScoreBeeps(12);
}

TEST_F(HelpScreens, ThePreviewClosedOnABoxRecordsThatBox) {
  Throw({3, 3, 3, 5, 5});
  CursorAt(270, 120);
  headless::click(150, 175); // the Chance row
  Run([] {
    game::Help();
    RestOfPass();
  });
  graphics::HideMouse();
  EXPECT_EQ(Sheet(1)[14], 19);
  EXPECT_EQ(DrawnAt(1, 14), Digits(" 19", 4));
  EXPECT_EQ(game::Scored, 1);
  EXPECT_EQ(std::count(&Sheet(1)[0], &Sheet(1)[17], game::kEmpty), 16);
  ExpectScoreBeeps(14); // thirteen previewed, one recorded
  EXPECT_TRUE(headless::console_writes().empty());
}

TEST_F(HelpScreens, HelpClosedOnATitleOpensThatBoxsPage) {
  for (bool die_in_cup : {true, false}) { // the general page, then the preview
    game::InitData();
    Throw({3, 3, 3, 5, 5});
    game::CupBits[2] = die_in_cup ? 1 : 0;
    CursorAt(270, 120);
    headless::click(20, 140); // FULL HOUSE
    headless::click(20, 140); // closes that page
    Run([] {
      game::Help();
      RestOfPass();
    });
    std::vector<std::string> lines = WrittenLines();
    if (die_in_cup) lines.erase(lines.begin(), lines.begin() + help::kHelpLines);
    EXPECT_EQ(lines, PageLines(11)) << (die_in_cup ? "after the general page" : "after the preview");
    EXPECT_EQ(headless::steps_left(), 0u);
    EXPECT_EQ(game::Scored, 0);
    EXPECT_EQ(Sheet(1)[10], game::kEmpty);
    graphics::HideMouse();
    headless::reset();
    graphics::startgraph();
  }
}

} // namespace
