// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The keys that name a place, played through the whole program: the table
// of places the game gives before each click wait, and a turn of keys
// alone (R rolls, 1 sends die 1 back, R rolls it out, Tab then Return
// scores in the first open box) with what the sheet holds after it; every
// die its own key; A, N and Q, the player-count panel's keys, Escape
// leaving; H on every row; Page Down and Page Up; the keys card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow.h"
#include "game/layout.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "platform/headless/headless.h"
#include "tests/program_reset.h"

namespace {

using platform::Goal;
using platform::PlaceKind;

class KeysOfPlaces : public testing::Test {
protected:
  void SetUp() override { testing_support::ResetProgram(); }
};

// Return: the left button down and up where the hand is.
void Return() {
  headless::press();
  headless::release();
}
void Key(Goal goal, int number = 0) {
  headless::go_to(goal, number);
  headless::release();
}

struct Told {
  std::vector<int> dice; // the numbers of the dice told, in order
  std::vector<int> box_rows;
  int cups = 0, help_buttons = 0;
  int boxes_column = 0; // the player whose column every open box told lies in; -1: no one's
};
int ColumnAt(int x) {
  for (int player = 1; player <= 4; ++player)
    if (x == layout::digits_left_x(player)) return player;
  return -1;
}
Told WhatWasTold() {
  Told told;
  for (const platform::Place& place : headless::places()) {
    switch (place.kind) {
    case PlaceKind::kDie:
      told.dice.push_back(place.number);
      EXPECT_EQ(place.x_from, layout::die_region(place.number).x_from);
      break;
    case PlaceKind::kCup: ++told.cups; break;
    case PlaceKind::kHelpButton:
      ++told.help_buttons;
      EXPECT_EQ(place.y_from, layout::button_region(layout::kHelpButton).y_from);
      break;
    case PlaceKind::kOpenBox:
      for (int row = 0; row < layout::kSheetRows; ++row)
        if (layout::kRowY[static_cast<std::size_t>(row)] == place.y_from) told.box_rows.push_back(row);
      if (told.boxes_column == 0) told.boxes_column = ColumnAt(place.x_from);
      if (told.boxes_column != ColumnAt(place.x_from)) told.boxes_column = -1;
      break;
    default: break; // the buttons, the titles and the panel's places
    }
  }
  return told;
}

TEST_F(KeysOfPlaces, ATurnOfKeysAloneScoresInTheFirstOpenBox) {
  Return(); // closes the About panel where the hand is
  headless::at_next_read([] { headless::queue_dice({1, 3, 1, 4, 6}); });
  Key(Goal::kCup); // R
  Key(Goal::kDie, 1);
  headless::at_next_read([] {
    EXPECT_EQ(game::CupBits[1], 1) << "1 did not send die 1 back";
    EXPECT_EQ(game::Rolls, 2);
    headless::queue_dice({1});
  });
  Key(Goal::kCup);
  headless::at_next_read([] {
    EXPECT_EQ(game::CupBits[1], 0) << "R did not roll die 1 out";
    EXPECT_EQ(game::Rolls, 1);
  });
  headless::go_to(Goal::kNextBox, 0, 0); // Tab: the hand moves, nothing is clicked
  headless::at_next_read([] {
    EXPECT_EQ(game::P1Scores[0][0], -1) << "Tab clicked";
    EXPECT_EQ(game::Scored, 0);
  });
  Return();
  bool checked = false;
  headless::at_next_read([&] {
    checked = true;
    EXPECT_EQ(game::P1Scores[0][0], 2); // two aces
    EXPECT_EQ(game::Rolls, 3);          // the turn passed
    const Told told = WhatWasTold();
    EXPECT_TRUE(told.dice.empty());
    ASSERT_FALSE(told.box_rows.empty());
    EXPECT_EQ(told.box_rows.front(), 1) << "Aces is still told as open";
    EXPECT_EQ(told.box_rows.size(), 12u);
    EXPECT_EQ(told.boxes_column, 1);
  });
  headless::idle_reads(1);
  const headless::Result result = headless::run(game::RunProgram);
  EXPECT_TRUE(result.script_ran_out);
  EXPECT_TRUE(checked);
}

TEST_F(KeysOfPlaces, TheTableHoldsTheDiceOnTheTableAndTheCurrentPlayersOpenBoxes) {
  struct Moment {
    const char* when;
    std::vector<int> dice;
    std::vector<int> box_rows;
    int player; // whose column the boxes lie in
  };
  const std::vector<int> all_boxes = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14};
  const std::vector<int> but_chance = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13};
  const Moment moments[] = {
      {"before the first roll", {}, all_boxes, 1},
      {"after it", {1, 2, 3, 4, 5}, all_boxes, 1},
      {"with dice 2 and 4 back in the cup", {1, 3, 5}, all_boxes, 1},
      {"after player 1 scored Chance: player 2's turn", {}, all_boxes, 2},
      {"player 1's turn again", {}, but_chance, 1},
  };
  std::vector<Told> told;
  const auto note = [&told] { headless::at_next_read([&told] { told.push_back(WhatWasTold()); }); };

  headless::click(10, 190); // the About panel
  headless::click(280, 98); // New game: two players
  headless::click(160, 96);
  headless::click(300, 120);
  headless::click(10, 190);
  note();
  headless::click(277, 15);
  note();
  headless::click(64, 20);
  headless::click(128, 20);
  note();
  headless::click(277, 15);
  headless::click(150, 176); // Chance
  note();
  headless::click(277, 15);
  headless::click(150, 176); // player 2's Chance
  note();
  headless::idle_reads(1);
  headless::run(game::RunProgram);

  ASSERT_EQ(told.size(), std::size(moments));
  for (std::size_t i = 0; i < told.size(); ++i) {
    SCOPED_TRACE(moments[i].when);
    EXPECT_EQ(told[i].dice, moments[i].dice);
    EXPECT_EQ(told[i].box_rows, moments[i].box_rows);
    EXPECT_EQ(told[i].boxes_column, moments[i].player);
    EXPECT_EQ(told[i].cups, 1);
    EXPECT_EQ(told[i].help_buttons, 1);
  }
}

TEST_F(KeysOfPlaces, HelpTakesTheHandToTheHelpButtonAndADieInTheCupIsNoKey) {
  Return();
  Key(Goal::kDie, 3); // before the first roll: nothing happens
  headless::at_next_read([] {
    EXPECT_EQ(game::Rolls, 3);
    EXPECT_EQ(headless::driver_state().x, 0) << "the hand moved for a die in the cup";
    EXPECT_EQ(headless::driver_state().y, 0) << "the hand moved for a die in the cup";
  });
  Key(Goal::kHelpButton); // F1: the general help page, closed by Return
  bool page = false;
  headless::at_next_read([&page] { page = headless::pixel(277, 15) == 0 && headless::pixel(10, 195) == 0; });
  Return();
  headless::idle_reads(1);
  headless::run(game::RunProgram);
  EXPECT_TRUE(page) << "F1 did not open the help page";
  EXPECT_EQ(headless::driver_state().x / 2, 277);
  EXPECT_EQ(headless::driver_state().y, 128);
}

void Escape() {
  headless::go_to(Goal::kClose, 0, platform::kButtonRight);
  headless::release();
}

// Whether the screen shows this panel's shape (every opaque pixel of it,
// sampled) where panels are drawn.
bool PanelShown(const std::uint8_t* shape) {
  for (int y = 0; y < layout::kPanelHeightPx; y += 3)
    for (int x = 0; x < layout::kPanelWidthPx; x += 7) {
      const std::uint8_t ink = shape[y * layout::kPanelWidthPx + x];
      if (ink != 0 && headless::pixel(layout::kPanelX + x, layout::kPanelY + y) != ink) return false;
    }
  return true;
}

TEST_F(KeysOfPlaces, EveryDieHasItsOwnKey) {
  Return();
  headless::at_next_read([] { headless::queue_dice({1, 2, 3, 4, 5}); });
  Key(Goal::kCup);
  std::vector<std::vector<int>> in_cup; // after each key, the dice in the cup
  for (int die = 1; die <= 5; ++die) {
    Key(Goal::kDie, die);
    headless::at_next_read([&in_cup] {
      std::vector<int> dice;
      for (int n = 1; n <= 5; ++n)
        if (game::CupBits[n] != 0) dice.push_back(n);
      in_cup.push_back(dice);
    });
  }
  headless::run(game::RunProgram);
  const std::vector<std::vector<int>> expected = {{1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}};
  EXPECT_EQ(in_cup, expected);
}

TEST_F(KeysOfPlaces, AAboutNThePlayerCountWhereNCountsAndEscapeClosesQExitThenEscapeLeaves) {
  struct Seen {
    bool about = false, count_panel = false, new_game_of_two = false, exit_panel = false;
    int counted = 0;
  } seen;
  Return();
  Key(Goal::kAboutButton);
  headless::at_next_read([&] { seen.about = PanelShown(game::About); });
  Return();
  Key(Goal::kNewGameButton);
  headless::at_next_read([&] { seen.count_panel = PanelShown(game::Players) && game::NumPlayers == 1; });
  Key(Goal::kNewGameButton); // on the panel: its die
  headless::at_next_read([&] { seen.counted = game::NumPlayers; });
  Escape();
  headless::at_next_read(
      [&] { seen.new_game_of_two = game::NumPlayers == 2 && PanelShown(game::About) && game::GameOver == 0; });
  Return();
  Key(Goal::kExitButton);
  headless::at_next_read([&] {
    const auto& writes = headless::console_writes();
    // The About panel, its prompt written over it.
    seen.exit_panel = headless::pixel(layout::kPanelX, layout::kPanelY) == game::About[0] && !writes.empty() &&
                      writes.back().text == "Right Button to Exit";
  });
  Escape();
  const headless::Result result = headless::run(game::RunProgram);
  EXPECT_TRUE(seen.about) << "A did not open About";
  EXPECT_TRUE(seen.count_panel) << "N did not open the player count";
  EXPECT_EQ(seen.counted, 2) << "N on the panel did not count";
  EXPECT_TRUE(seen.new_game_of_two) << "Escape did not close the panel on a new game of two";
  EXPECT_TRUE(seen.exit_panel) << "Q did not open the exit panel";
  EXPECT_TRUE(result.ended) << "Escape on the exit panel did not leave";
  EXPECT_EQ(result.exit_code, 0);
}

// The hand anywhere on a row of the sheet: H opens that row's own page,
// whatever the row (the lower section's pages are one index further on).
TEST_F(KeysOfPlaces, HOpensThePageOfTheRowTheHandIsOn) {
  std::vector<std::string> titles;
  Return();
  for (int row = 0; row < layout::kSheetRows; ++row) {
    headless::move_to(layout::digits_left_x(2) + 12, layout::kRowY[static_cast<std::size_t>(row)] + 5);
    Key(Goal::kBoxHelp);
    headless::at_next_read([&titles] {
      std::string title;
      for (const auto& write : headless::console_writes())
        if (write.row == 1) title = write.text;
      title.erase(0, title.find_first_not_of(' '));
      title.erase(title.find_last_not_of(' ') + 1);
      titles.push_back(title);
    });
    Return();
  }
  headless::move_to(277, 15); // off the sheet: H does nothing
  Key(Goal::kBoxHelp);
  std::size_t writes_before = 0;
  headless::at_next_read([&writes_before] { writes_before = headless::console_writes().size(); });
  headless::idle_reads(1);
  headless::run(game::RunProgram);
  ASSERT_EQ(titles.size(), static_cast<std::size_t>(layout::kSheetRows));
  for (int row = 0; row < layout::kSheetRows; ++row)
    EXPECT_EQ(titles[static_cast<std::size_t>(row)], layout::kRowTitles[static_cast<std::size_t>(row)])
        << "row " << row;
  EXPECT_EQ(headless::console_writes().size(), writes_before) << "H off the sheet opened a page";
}

TEST_F(KeysOfPlaces, PageDownAndPageUpStepTheOpenBoxesAsTabDoes) {
  Return();
  std::vector<int> rows; // the hand's row after each key
  const auto note = [&rows] {
    headless::at_next_read([&rows] {
      const int y = headless::driver_state().y;
      for (int row = 0; row < layout::kSheetRows; ++row)
        if (layout::box_region(1, row).holds(headless::driver_state().x / 2, y)) rows.push_back(row);
    });
  };
  for (const Goal goal : {Goal::kNextBox, Goal::kNextBox, Goal::kPreviousBox, Goal::kPreviousBox}) {
    headless::go_to(goal, 0, 0); // Page Down, Page Down, Page Up, Page Up
    note();
  }
  Return(); // clicks Chance: before the first roll, it scores nothing
  headless::at_next_read([] { EXPECT_EQ(game::P1Scores[0][14], -1); });
  headless::run(game::RunProgram);
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 0, 14}));
}

TEST_F(KeysOfPlaces, KShowsTheKeysCardAndTheNextClickClosesItAndDoesNothingElse) {
  const layout::Region card = layout::kKeysCard;
  std::vector<std::uint8_t> before;
  bool shown = false, restored = false, rolled_by_the_closing_click = true;
  // At a read of the click wait, as at the card's, the hand is off the screen.
  const auto screen = [] {
    return std::vector<std::uint8_t>(graphics::VgaScreen, graphics::VgaScreen + platform::kScreenBytes);
  };
  Return();
  headless::move_to(277, 15); // the hand on the cup
  headless::at_next_read([&] { before = screen(); });
  headless::ask(platform::Ask::kKeys);
  headless::at_next_read([&] {
    shown = headless::pixel(card.x_from, card.y_from) == layout::kBrassColour &&
            headless::pixel(card.x_to, card.y_to) == layout::kBrassColour && !headless::driver_pointer_shown();
  });
  Return(); // on the cup: closes the card, and does not roll
  headless::at_next_read([&] {
    restored = screen() == before;
    rolled_by_the_closing_click = game::Rolls != 3;
  });
  Return(); // the next click on the cup rolls
  int rolls_after = 3;
  headless::at_next_read([&] { rolls_after = game::Rolls; });
  headless::run(game::RunProgram);
  EXPECT_TRUE(shown) << "K did not show the keys card";
  EXPECT_TRUE(restored) << "the screen is not as before the card";
  EXPECT_FALSE(rolled_by_the_closing_click) << "the click that closed the card rolled the dice";
  EXPECT_EQ(rolls_after, 2);
}

TEST_F(KeysOfPlaces, TheKeysCardOverThePlayerCountPanelGivesThePanelBack) {
  bool panel_back = false;
  Return();
  Key(Goal::kNewGameButton);
  headless::ask(platform::Ask::kKeys);
  headless::idle_reads(1);
  Return(); // closes the card; the panel stays
  headless::at_next_read([&] { panel_back = PanelShown(game::Players); });
  Escape();
  headless::idle_reads(1);
  headless::run(game::RunProgram);
  EXPECT_TRUE(panel_back);
  EXPECT_EQ(game::NumPlayers, 1) << "the card's closing click counted";
}

} // namespace
