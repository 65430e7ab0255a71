// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the game says, played through the whole program on the headless
// platform: a table of events, each from a state reached by keys and
// clicks, and the lines it gives (exactly those, once each, in order);
// and a table of states with what D, S and T answer there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/flow.h"
#include "game/layout.h"
#include "game/narration.h"
#include "game/state.h"
#include "platform/headless/headless.h"
#include "tests/program_reset.h"

namespace {

using platform::Goal;

// ---- Steps a case is made of --------------------------------------------

void Return() {
  headless::press();
  headless::release();
}
void Key(Goal goal, int number = 0) {
  headless::go_to(goal, number);
  headless::release();
}
void Escape() {
  headless::go_to(Goal::kClose, 0, platform::kButtonRight);
  headless::release();
}
void Roll(const std::vector<int>& faces) {
  headless::at_next_read([faces] { headless::queue_dice(faces); });
  Key(Goal::kCup);
}
void ClickBox(int row) {
  const layout::Region box = layout::box_region(1, row);
  headless::click((box.x_from + box.x_to) / 2, box.y_from + 3);
}
void ClickDie(int die) { headless::click(layout::die_region(die).x_from + 8, 20); }
// Two players: the player-count panel counts once and closes, and the new
// game's About panel goes.
void TwoPlayers() {
  Key(Goal::kNewGameButton);
  Key(Goal::kNewGameButton);
  Escape();
  Return();
}
// Fills a player's column (player 1-4) in the state, as if played: every
// box but those left empty, the upper totals when the upper boxes are all in.
void FillColumn(int player, const std::vector<int>& values_by_row, const std::vector<int>& left_empty) {
  headless::at_next_read([=] {
    std::int16_t* column = game::P1Scores[player - 1];
    int upper = 0;
    bool upper_done = true;
    for (const int row : layout::kScoringRows) {
      const bool empty = std::find(left_empty.begin(), left_empty.end(), row) != left_empty.end();
      column[row] = empty ? game::kEmpty : static_cast<std::int16_t>(values_by_row[static_cast<std::size_t>(row)]);
      if (row < game::kBonusRow) {
        upper += empty ? 0 : column[row];
        upper_done &= !empty;
      }
    }
    if (upper_done) {
      column[game::kBonusRow] = static_cast<std::int16_t>(upper >= 63 ? 35 : 0);
      column[game::kUpperTotalRow] = static_cast<std::int16_t>(upper + column[game::kBonusRow]);
    }
  });
}

// Rows 0-16; the automatic rows' entries are not read.
const std::vector<int> kColumnA = {3, 6, 9, 12, 15, 18, 0, 0, 20, 24, 25, 30, 40, 0, 0, 0, 0};
const std::vector<int> kColumnB = {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0};

const std::string kAbout = "Vortane: five dice for one to four players. A click or Return plays; K lists the keys.";
const std::string kBack = "Back to the game.";
const std::string kNextGame = " A click or Return starts the next game.";

// ---- The events ------------------------------------------------------------

struct Event {
  const char* what;
  std::function<void()> before; // after the About panel of the first game has closed
  std::function<void()> event;
  std::vector<std::string> lines;
};

const Event kEvents[] = {
    {"a roll",
     [] {},
     [] {
       Roll({3, 5, 3, 3, 6});
     },
     {"Roll: 3, 5, 3, 3, 6. 2 rolls left."}},
    {"a die back into the cup",
     [] {
       Roll({3, 5, 3, 3, 6});
     },
     [] { Key(Goal::kDie, 2); },
     {"Die 2 back in the cup; the boxes wait for the roll."}},
    {"the dice in the cup rolled out again",
     [] {
       Roll({3, 5, 3, 3, 6});
       Key(Goal::kDie, 4);
       Key(Goal::kDie, 2);
     },
     [] {
       Roll({1, 2});
     },
     {"Roll: 3, 1, 3, 2, 6. 1 roll left."}},
    {"the third roll",
     [] {
       Roll({3, 5, 3, 3, 6});
       Key(Goal::kDie, 1);
       Roll({2});
       Key(Goal::kDie, 1);
     },
     [] { Roll({4}); },
     {"Roll: 4, 5, 3, 3, 6. No rolls left."}},
    {"a box while a die is in the cup",
     [] {
       Roll({3, 5, 3, 3, 6});
       Key(Goal::kDie, 2);
     },
     [] { ClickBox(0); },
     {"A die is in the cup: roll it out first."}},
    {"a box before the first roll", [] {}, [] { ClickBox(13); }, {"Roll first."}},
    {"the bonus row before the first roll: no box, nothing said", [] {}, [] { headless::click(150, 95); }, {}},
    {"the cup with every die out",
     [] {
       Roll({3, 5, 3, 3, 6});
     },
     [] { Key(Goal::kCup); },
     {"All five dice are out: send some back to roll them again, or choose a box."}},
    {"a die after the third roll",
     [] {
       Roll({3, 5, 3, 3, 6});
       Key(Goal::kDie, 1);
       Roll({2});
       Key(Goal::kDie, 1);
       Roll({4});
     },
     [] { ClickDie(1); },
     {"No rolls left: choose a box."}},
    {"the cup after the third roll",
     [] {
       Roll({3, 5, 3, 3, 6});
       Key(Goal::kDie, 1);
       Roll({2});
       Key(Goal::kDie, 1);
       Roll({4});
     },
     [] { Key(Goal::kCup); },
     {"No rolls left: choose a box."}},
    {"a die's slot while the die is in the cup",
     [] {
       Roll({3, 5, 3, 3, 6});
       Key(Goal::kDie, 3);
     },
     [] { ClickDie(3); },
     {"Die 3 is in the cup."}},
    {"a score, and the next turn",
     [] {
       Roll({3, 5, 3, 3, 6});
     },
     [] { ClickBox(8); },
     {"Player 1 scores 20 in 3 of a kind.", "Player 1's turn."}},
    {"a score of 0",
     [] {
       Roll({3, 5, 3, 3, 6});
     },
     [] { ClickBox(10); },
     {"Player 1 scores 0 in Full house.", "Player 1's turn."}},
    {"a box filled already",
     [] {
       Roll({1, 1, 3, 3, 6});
       ClickBox(0);
       Roll({1, 1, 1, 3, 6});
     },
     [] { ClickBox(0); },
     {"Aces is filled already: 2."}},
    {"the upper section completed with the bonus",
     [] {
       FillColumn(1, kColumnA, {5, 8, 9, 10, 11, 12, 13, 14});
       Roll({6, 6, 6, 1, 2});
     },
     [] { ClickBox(5); },
     {"Player 1 scores 18 in Sixes. Bonus 35, upper total 98.", "Player 1's turn."}},
    {"the upper section completed without it",
     [] {
       FillColumn(1, kColumnB, {5, 8, 9, 10, 11, 12, 13, 14});
       Roll({6, 6, 6, 1, 2});
     },
     [] { ClickBox(5); },
     {"Player 1 scores 18 in Sixes. No bonus, upper total 33.", "Player 1's turn."}},
    {"the lower section completed before the upper",
     [] {
       FillColumn(1, kColumnA, {0, 14});
       Roll({6, 6, 6, 1, 2});
     },
     [] { ClickBox(14); },
     {"Player 1 scores 21 in Chance. Lower total 160.", "Player 1's turn."}},
    {"the last box of one player's game, and GAME OVER",
     [] {
       FillColumn(1, kColumnA, {14});
       Roll({6, 6, 6, 1, 2});
     },
     [] { ClickBox(14); },
     {"Player 1 scores 21 in Chance. Lower total 160. Grand total 258.", "GAME OVER. Player 1: 258." + kNextGame}},
    {"GAME OVER for two, and the winner",
     [] {
       TwoPlayers();
       FillColumn(1, kColumnA, {14});
       FillColumn(2, kColumnB, {14});
       Roll({6, 6, 6, 1, 2});
       ClickBox(14);
       Roll({1, 1, 2, 2, 3});
     },
     [] { ClickBox(14); },
     {"Player 2 scores 9 in Chance. Lower total 34. Grand total 55.",
      "GAME OVER. Player 1: 258, player 2: 55. Player 1 wins." + kNextGame}},
    {"GAME OVER for two who tie",
     [] {
       TwoPlayers();
       FillColumn(1, kColumnB, {14});
       FillColumn(2, kColumnB, {14});
       Roll({6, 6, 6, 1, 2});
       ClickBox(14);
       Roll({6, 6, 6, 2, 1});
     },
     [] { ClickBox(14); },
     {"Player 2 scores 21 in Chance. Lower total 46. Grand total 67.",
      "GAME OVER. Player 1: 67, player 2: 67. Players 1 and 2 tie." + kNextGame}},
    {"the player-count panel, its count, and a new game",
     [] {},
     [] {
       Key(Goal::kNewGameButton);
       Key(Goal::kNewGameButton);
       Key(Goal::kNewGameButton);
       Escape();
     },
     {"Number of players: 1. N or a click on the die counts; Escape or a click outside closes.", "2 players.",
      "3 players.", "New game, 3 players. Player 1 begins.", kAbout}},
    {"the player-count panel closed as it was",
     [] {},
     [] {
       Key(Goal::kNewGameButton);
       Escape();
     },
     {"Number of players: 1. N or a click on the die counts; Escape or a click outside closes.", kBack}},
    {"the exit panel, and a left click back",
     [] {},
     [] {
       Key(Goal::kExitButton);
       Return();
     },
     {"Exit: the right button or Escape leaves; anything else goes back.", kBack}},
    {"the About panel",
     [] {},
     [] {
       Key(Goal::kAboutButton);
       Return();
     },
     {kAbout, kBack}},
    {"the Aces page, after Tab",
     [] {},
     [] {
       headless::go_to(Goal::kNextBox, 0, 0);
       Key(Goal::kBoxHelp);
       Return();
     },
     {"Aces, open.",
      "ACES. Add together all the dice that show the value 1. Only the 1s count, so this box scores at most 5 "
      "points. Example: 1, 4, 1, 1, 6 scores 3.",
      kBack}},
    {"the Bonus page, without dice",
     [] {},
     [] {
       headless::click(20, 95);
       Return();
     },
     {"BONUS. This box is scored automatically as soon as all six upper boxes, ACES to SIXES, are filled. When "
      "their total is 63 or more the bonus is 35 points; otherwise it is 0. Three of a kind in every upper box, "
      "three 1s in ACES up to three 6s in SIXES, makes a total of exactly 63.",
      kBack}},
    {"the score preview",
     [] {
       Roll({1, 1, 3, 3, 6});
       ClickBox(0);
       Roll({3, 5, 3, 3, 6});
     },
     [] {
       Key(Goal::kHelpButton);
       Return();
     },
     {"Preview: Twos 0, Threes 9, Fours 0, Fives 5, Sixes 6, 3 of a kind 20, 4 of a kind 0, Full house 0, "
      "Small straight 0, Large straight 0, Vortane 0, Chance 20.",
      kBack}},
    {"the boxes stepped through after a roll",
     [] {
       Roll({3, 5, 3, 3, 6});
     },
     [] {
       headless::go_to(Goal::kNextBox, 0, 0);
       headless::go_to(Goal::kNextBox, 0, 0);
       headless::go_to(Goal::kPreviousBox, 0, 0);
       headless::go_to(Goal::kPreviousBox, 0, 0);
       headless::go_to(Goal::kPreviousBox, 0, 0);
     },
     {"Aces, open, 0 points.", "Twos, open, 0 points.", "Aces, open, 0 points.", "Chance, open, 20 points.",
      "Vortane, open, 0 points."}},
    {"a box with one point",
     [] {
       Roll({1, 5, 3, 3, 6});
     },
     [] { headless::go_to(Goal::kNextBox, 0, 0); },
     {"Aces, open, 1 point."}},
    {"the keys card, closed",
     [] {},
     [] {
       headless::ask(platform::Ask::kKeys);
       headless::idle_reads(1);
       Return();
     },
     {"KEYS", "The keys card is closed."}},
};

void PrintTo(const Event& e, std::ostream* os) { *os << e.what; }

class Said : public testing::TestWithParam<Event> {
protected:
  void SetUp() override { testing_support::ResetProgram(); }
};

// The lines said between the marks that the script takes.
TEST_P(Said, EachEventSaysItsLinesOnce) {
  const Event& e = GetParam();
  std::vector<std::size_t> marks;
  const auto mark = [&marks] { headless::at_next_read([&marks] { marks.push_back(headless::said().size()); }); };
  Return(); // the first About panel
  e.before();
  mark();
  e.event();
  mark();
  headless::run(game::RunProgram);
  ASSERT_EQ(marks.size(), 2u) << "the script did not reach its end";
  const auto& said = headless::said();
  std::vector<std::string> lines;
  for (std::size_t i = marks[0]; i < marks[1]; ++i) lines.push_back(said[i].text);
  // The keys are said as one long line; its start is enough here.
  if (!e.lines.empty() && e.lines.front() == "KEYS") {
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("The keys. R: roll the dice.", 0), 0u) << lines.front();
    lines.front() = "KEYS";
  }
  EXPECT_EQ(lines, e.lines);
}

INSTANTIATE_TEST_SUITE_P(Events, Said, testing::ValuesIn(kEvents), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(SaidAtStart, TheFirstGameSaysItsPlayersThenTheAboutPanelAndTheKeyForTheKeys) {
  testing_support::ResetProgram();
  Return();
  headless::idle_reads(1);
  headless::run(game::RunProgram);
  std::vector<std::string> lines;
  for (const auto& line : headless::said()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"New game, 1 player. Player 1 begins.", kAbout, kBack}));
  for (const auto& line : headless::said()) EXPECT_FALSE(line.interrupt) << line.text << ": an event's line queues";
}

TEST(SaidAtStart, NothingIsHeardWithSpeechOffAndVTurnsItOn) {
  headless::Config config;
  config.speech_on = false;
  testing_support::ResetProgram(config);
  Return();
  Roll({3, 5, 3, 3, 6});
  headless::ask(platform::Ask::kSpeechOnOff);
  headless::ask(platform::Ask::kLastLine);
  headless::idle_reads(1);
  headless::run(game::RunProgram);
  std::vector<std::string> lines;
  for (const auto& line : headless::said()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Speech on.", "Roll: 3, 5, 3, 3, 6. 2 rolls left."}));
}

// ---- The answers -------------------------------------------------------------

struct State {
  const char* what;
  std::function<void()> reach; // after the About panel of the first game has closed
  const char* dice;
  const char* column;
  const char* totals;
};

const State kStates[] = {
    {"a game's start", [] {}, "The dice are in the cup. 3 rolls left.",
     "Player 1. Nothing scored yet. Open: Aces, Twos, Threes, Fours, Fives, Sixes, 3 of a kind, 4 of a kind, Full "
     "house, Small straight, Large straight, Vortane, Chance. Upper subtotal 0: the bonus needs 63 more.",
     "Total so far: 0."},
    {"two dice back in the cup after a roll, and a box scored before",
     [] {
       Roll({1, 4, 1, 1, 6});
       ClickBox(0);
       Roll({3, 5, 3, 3, 6});
       Key(Goal::kDie, 2);
       Key(Goal::kDie, 5);
     },
     "Dice: 3, in the cup, 3, 3, in the cup. 2 rolls left.",
     "Player 1. Aces 3. Open: Twos, Threes, Fours, Fives, Sixes, 3 of a kind, 4 of a kind, Full house, Small "
     "straight, Large straight, Vortane, Chance. Upper subtotal 3: the bonus needs 60 more.",
     "Total so far: 3."},
    {"the upper section done with its bonus, the lower not",
     [] {
       FillColumn(1, kColumnA, {5, 9, 10, 11, 12, 13, 14});
       Roll({6, 6, 6, 1, 2});
       ClickBox(5);
       Roll({6, 6, 6, 1, 2});
     },
     "Dice: 6, 6, 6, 1, 2. 2 rolls left.",
     "Player 1. Aces 3, Twos 6, Threes 9, Fours 12, Fives 15, Sixes 18, 3 of a kind 20. Open: 4 of a kind, Full "
     "house, Small straight, Large straight, Vortane, Chance. Bonus 35, upper total 98.",
     "Total so far: 118."},
    {"enough for the bonus, the upper section not done",
     [] {
       FillColumn(1, {5, 10, 15, 20, 25, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 8, 9, 10, 11, 12, 13, 14});
       Roll({6, 6, 6, 1, 2});
     },
     "Dice: 6, 6, 6, 1, 2. 2 rolls left.",
     "Player 1. Twos 10, Threes 15, Fours 20, Fives 25, Sixes 30. Open: Aces, 3 of a kind, 4 of a kind, Full "
     "house, Small straight, Large straight, Vortane, Chance. Upper subtotal 100: enough for the bonus.",
     "Total so far: 100."},
    {"two players, the second to move",
     [] {
       TwoPlayers();
       Roll({6, 6, 6, 1, 2});
       ClickBox(14);
     },
     "The dice are in the cup. 3 rolls left.",
     "Player 2. Nothing scored yet. Open: Aces, Twos, Threes, Fours, Fives, Sixes, 3 of a kind, 4 of a kind, Full "
     "house, Small straight, Large straight, Vortane, Chance. Upper subtotal 0: the bonus needs 63 more.",
     "Totals so far: player 1 21, player 2 0."},
    {"a whole column",
     [] {
       FillColumn(1, kColumnA, {14});
       Roll({6, 6, 6, 1, 2});
       ClickBox(14);
     },
     "The dice are in the cup. 3 rolls left.",
     "Player 1. Aces 3, Twos 6, Threes 9, Fours 12, Fives 15, Sixes 18, 3 of a kind 20, 4 of a kind 24, Full house "
     "25, Small straight 30, Large straight 40, Vortane 0, Chance 21. Bonus 35, upper total 98. Lower total 160. "
     "Grand total 258.",
     "Total so far: 258."},
};

void PrintTo(const State& s, std::ostream* os) { *os << s.what; }

class Answers : public testing::TestWithParam<State> {
protected:
  void SetUp() override { testing_support::ResetProgram(); }
};

TEST_P(Answers, DSAndTSayTheDiceTheColumnAndTheTotals) {
  const State& s = GetParam();
  Return();
  s.reach();
  headless::ask(platform::Ask::kDice);
  headless::ask(platform::Ask::kColumn);
  headless::ask(platform::Ask::kTotals);
  headless::idle_reads(1);
  headless::run(game::RunProgram);
  const auto& said = headless::said();
  ASSERT_GE(said.size(), 3u);
  EXPECT_EQ(said[said.size() - 3].text, s.dice);
  EXPECT_EQ(said[said.size() - 2].text, s.column);
  EXPECT_EQ(said[said.size() - 1].text, s.totals);
  for (std::size_t i = said.size() - 3; i < said.size(); ++i) EXPECT_TRUE(said[i].interrupt) << "an answer interrupts";
}

INSTANTIATE_TEST_SUITE_P(States, Answers, testing::ValuesIn(kStates), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(KeysAnswer, NamesEveryKeyOfTheCardAndVHasItsWords) {
  testing_support::ResetProgram();
  Return();
  headless::idle_reads(1);
  headless::run(game::RunProgram);
  const std::string& keys = headless::answer(platform::Topic::kKeys);
  for (const game::KeyWords& key : game::kKeyList)
    EXPECT_NE(keys.find(std::string(key.spoken) + ": " + key.what + "."), std::string::npos) << key.spoken;
  EXPECT_EQ(headless::answer(platform::Topic::kSpeechOn), "Speech on.");
  EXPECT_EQ(headless::answer(platform::Topic::kSpeechOff), "Speech off.");
}

} // namespace
