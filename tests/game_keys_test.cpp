// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The keys that name a place, played through the whole program: the table
// of places the game gives before each click wait, and a turn of keys
// alone (R rolls, 1 sends die 1 back, R rolls it out, Tab then Return
// scores in the first open box) with what the sheet holds after it.
#include <gtest/gtest.h>

#include <vector>

#include "game/flow.h"
#include "game/layout.h"
#include "game/state.h"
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
  bool boxes_in_players_column = true;
};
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
      told.boxes_in_players_column &= place.x_from == layout::digits_left_x(game::Player);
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
  };
  const std::vector<int> all_boxes = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14};
  const std::vector<int> but_chance = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13};
  const Moment moments[] = {
      {"before the first roll", {}, all_boxes},
      {"after it", {1, 2, 3, 4, 5}, all_boxes},
      {"with dice 2 and 4 back in the cup", {1, 3, 5}, all_boxes},
      {"after player 1 scored Chance: player 2's turn", {}, all_boxes},
      {"player 1's turn again", {}, but_chance},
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

} // namespace
