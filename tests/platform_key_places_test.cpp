// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where a key that names a place takes the hand, as a table: the hand's
// place before, the key, and where it lands (or that the key does nothing).
#include <gtest/gtest.h>

#include <optional>

#include "platform/input/key_places.h"

namespace {

using platform::Goal;
using platform::Place;
using platform::PlaceKind;

// A table as the game gives one: dice 2 and 4 on the table, the cup, the
// help button, and three open boxes in sheet order.
constexpr Place kTable[] = {
    {PlaceKind::kDie, 2, 64, 80, 14, 27},         {PlaceKind::kDie, 4, 128, 144, 14, 27},
    {PlaceKind::kCup, 0, 256, 298, 0, 31},        {PlaceKind::kHelpButton, 0, 256, 299, 122, 134},
    {PlaceKind::kOpenBox, 0, 110, 133, 47, 54},   {PlaceKind::kOpenBox, 0, 110, 133, 83, 90},
    {PlaceKind::kOpenBox, 0, 110, 133, 173, 180},
};

struct Case {
  const char* what;
  Goal goal;
  int number;
  int hand_x, hand_y;      // screen pixels
  std::optional<int> to_x; // where the hand lands; none: the key does nothing
  int to_y;
};
constexpr Case kCases[] = {
    {"die 2 lies on the table", Goal::kDie, 2, 160, 100, 72, 20},
    {"die 4 lies on the table", Goal::kDie, 4, 0, 0, 136, 20},
    {"die 1 is in the cup", Goal::kDie, 1, 160, 100, std::nullopt, 0},
    {"the cup", Goal::kCup, 0, 10, 190, 277, 15},
    {"the help button", Goal::kHelpButton, 0, 10, 190, 277, 128},
    {"the next box from off the sheet is the first", Goal::kNextBox, 0, 277, 15, 121, 50},
    {"the previous box from off the sheet is the last", Goal::kPreviousBox, 0, 277, 15, 121, 176},
    {"the next box from the first", Goal::kNextBox, 0, 121, 50, 121, 86},
    {"the next box from a box's corner", Goal::kNextBox, 0, 110, 47, 121, 86},
    {"the next box from a box's far corner", Goal::kNextBox, 0, 133, 54, 121, 86},
    {"the next box from the last wraps to the first", Goal::kNextBox, 0, 133, 180, 121, 50},
    {"the previous box from the first wraps to the last", Goal::kPreviousBox, 0, 121, 50, 121, 176},
    {"the previous box from the last", Goal::kPreviousBox, 0, 121, 176, 121, 86},
    {"a filled box between two open ones is off the sheet", Goal::kNextBox, 0, 121, 65, 121, 50},
    {"no goal", Goal::kNone, 0, 121, 50, std::nullopt, 0},
    {"the next place from off the ring is the first die", Goal::kNextPlace, 0, 277, 128, 72, 20},
    {"the next place from die 2 is die 4", Goal::kNextPlace, 0, 72, 20, 136, 20},
    {"the next place from die 4 is the cup", Goal::kNextPlace, 0, 136, 20, 277, 15},
    {"the next place from the cup is the first box", Goal::kNextPlace, 0, 277, 15, 121, 50},
    {"the next place from the last box wraps to the first die", Goal::kNextPlace, 0, 121, 176, 72, 20},
    {"the previous place from the first die wraps to the last box", Goal::kPreviousPlace, 0, 72, 20, 121, 176},
    {"the previous place from the first box is the cup", Goal::kPreviousPlace, 0, 121, 50, 277, 15},
};

class KeyPlacesTable : public testing::TestWithParam<Case> {};

TEST_P(KeyPlacesTable, TakesTheHandWhereTheKeySays) {
  const Case& c = GetParam();
  platform::KeyPlaces places;
  places.set(kTable, static_cast<int>(std::size(kTable)));
  const auto to =
      places.find(c.goal, c.number, {static_cast<std::uint16_t>(2 * c.hand_x), static_cast<std::uint16_t>(c.hand_y)});
  ASSERT_EQ(to.has_value(), c.to_x.has_value());
  if (!to) return;
  EXPECT_EQ(to->x, 2 * *c.to_x); // driver units, two a pixel across
  EXPECT_EQ(to->y, c.to_y);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPlacesTable, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(KeyPlaces, AnEmptyTableOrOneWithoutBoxesLeavesEveryKeyWithoutEffect) {
  platform::KeyPlaces places;
  for (const Goal goal : {Goal::kDie, Goal::kCup, Goal::kHelpButton, Goal::kNextBox, Goal::kPreviousBox})
    EXPECT_FALSE(places.find(goal, 1, {320, 100}).has_value());
  places.set(kTable, 4); // the dice, the cup and the help button only
  EXPECT_FALSE(places.find(Goal::kNextBox, 0, {320, 100}).has_value());
  EXPECT_FALSE(places.find(Goal::kPreviousBox, 0, {320, 100}).has_value());
  // A new table replaces the old one whole.
  places.set(kTable + 4, 3);
  EXPECT_FALSE(places.find(Goal::kCup, 0, {320, 100}).has_value());
  EXPECT_TRUE(places.find(Goal::kNextBox, 0, {320, 100}).has_value());
}

TEST(KeyPlaces, ATableLongerThanTheMostIsCutThere) {
  Place many[platform::kMostPlaces + 4];
  for (int i = 0; i < static_cast<int>(std::size(many)); ++i)
    many[i] = {PlaceKind::kOpenBox, 0, 0, 9, static_cast<std::int16_t>(i * 4), static_cast<std::int16_t>(i * 4 + 3)};
  platform::KeyPlaces places;
  places.set(many, static_cast<int>(std::size(many)));
  const auto last = places.find(Goal::kPreviousBox, 0, {639, 0});
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->y, (platform::kMostPlaces - 1) * 4 + 1);
}

// What a key does with a table: where the hand goes, the buttons it holds
// there, the words said. The click loop's table has the command buttons
// and the row titles; the player-count panel's has its die and a point
// outside it, and no buttons.
constexpr const char* kChanceWords = "Chance, open, 17 points.";
constexpr Place kLoopTable[] = {
    {PlaceKind::kCup, 0, 256, 298, 0, 31},
    {PlaceKind::kAboutButton, 0, 256, 299, 62, 74},
    {PlaceKind::kNewGameButton, 0, 256, 299, 92, 104},
    {PlaceKind::kHelpButton, 0, 256, 299, 122, 134},
    {PlaceKind::kExitButton, 0, 256, 299, 152, 164},
    {PlaceKind::kBoxTitle, 0, 0, 100, 38, 45},
    {PlaceKind::kBoxTitle, 0, 0, 100, 182, 189},
    {PlaceKind::kOpenBox, 0, 110, 133, 182, 189, kChanceWords},
};
constexpr Place kCountPanelTable[] = {
    {PlaceKind::kCountDie, 0, 143, 175, 89, 104},
    {PlaceKind::kPanelOutside, 0, 70, 70, 66, 66},
};

struct AimCase {
  const char* what;
  bool count_panel; // which table
  Goal goal;
  std::uint16_t buttons;
  int hand_x, hand_y;
  std::optional<int> to_x; // none: the key does nothing
  int to_y;
  std::uint16_t buttons_there;
  const char* words;
};
constexpr std::uint16_t kLeft = platform::kButtonLeft;
constexpr std::uint16_t kRight = platform::kButtonRight;
constexpr AimCase kAimCases[] = {
    {"A clicks About", false, Goal::kAboutButton, kLeft, 10, 10, 277, 68, kLeft, nullptr},
    {"N clicks New game", false, Goal::kNewGameButton, kLeft, 10, 10, 277, 98, kLeft, nullptr},
    {"Q clicks Exit", false, Goal::kExitButton, kLeft, 10, 10, 277, 158, kLeft, nullptr},
    {"N on the count panel clicks its die", true, Goal::kNewGameButton, kLeft, 10, 10, 159, 96, kLeft, nullptr},
    {"A on the count panel does nothing", true, Goal::kAboutButton, kLeft, 10, 10, std::nullopt, 0, 0, nullptr},
    {"Escape on the count panel clicks outside its die", true, Goal::kClose, kRight, 159, 96, 70, 66, kLeft, nullptr},
    {"Escape elsewhere is the right button where the hand is", false, Goal::kClose, kRight, 121, 50, 121, 50, kRight,
     nullptr},
    {"H on a box's row clicks its title", false, Goal::kBoxHelp, kLeft, 121, 185, 50, 185, kLeft, nullptr},
    {"H on the first row's top edge", false, Goal::kBoxHelp, kLeft, 300, 38, 50, 41, kLeft, nullptr},
    {"H off every row does nothing", false, Goal::kBoxHelp, kLeft, 121, 120, std::nullopt, 0, 0, nullptr},
    {"Tab says the box's words", false, Goal::kNextBox, 0, 10, 10, 121, 185, 0, kChanceWords},
};

class KeyAimTable : public testing::TestWithParam<AimCase> {};

TEST_P(KeyAimTable, TakesTheHandHoldsTheButtonsAndSaysTheWords) {
  const AimCase& c = GetParam();
  platform::KeyPlaces places;
  if (c.count_panel)
    places.set(kCountPanelTable, static_cast<int>(std::size(kCountPanelTable)));
  else
    places.set(kLoopTable, static_cast<int>(std::size(kLoopTable)));
  const auto aim = places.aim(c.goal, 0, c.buttons,
                              {static_cast<std::uint16_t>(2 * c.hand_x), static_cast<std::uint16_t>(c.hand_y)});
  ASSERT_EQ(aim.has_value(), c.to_x.has_value());
  if (!aim) return;
  EXPECT_EQ(aim->at.x, 2 * *c.to_x);
  EXPECT_EQ(aim->at.y, c.to_y);
  EXPECT_EQ(aim->buttons, c.buttons_there);
  EXPECT_EQ(aim->words, c.words);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAimTable, testing::ValuesIn(kAimCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

} // namespace
