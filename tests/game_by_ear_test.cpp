// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A whole game for two played from the words alone: a player who reads
// nothing but the lines the game says and the answers it asks for (D, S,
// T), and presses nothing but keys. It sets two players with N, N and
// Escape, then each turn rolls with R, learns the open boxes from S,
// steps through them with Page Down hearing what each would score, goes
// back to the best with Page Up and scores it with Return. It adds up the
// scores and bonuses it hears, checks them against T at every turn, and
// at GAME OVER against every grand total it hears and the winner named.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow.h"
#include "platform/headless/headless.h"
#include "tests/program_reset.h"

namespace {

using platform::Goal;

bool Begins(std::string_view line, std::string_view start) { return line.substr(0, start.size()) == start; }

// The number right after `after` in the line; -1 when `after` is not in it.
int NumberAfter(std::string_view line, std::string_view after) {
  const std::size_t at = line.find(after);
  if (at == std::string_view::npos) return -1;
  int number = 0;
  for (std::size_t i = at + after.size(); i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    number = number * 10 + (line[i] - '0');
  return number;
}

class Listener {
public:
  // Reacts to what was said since it last listened, and queues its next
  // keys and then itself again.
  void Listen() {
    const auto& said = headless::said();
    std::vector<std::string> lines;
    for (; heard_ < said.size(); ++heard_) lines.push_back(said[heard_].text);
    transcript_.insert(transcript_.end(), lines.begin(), lines.end());
    if (++listens_ > kMostListens) return fail("the game went on too long");
    switch (phase_) {
    case Phase::kAbout:
      if (!Heard(lines, "Vortane: five dice")) return fail("no About panel at the start");
      Return();
      phase_ = Phase::kTable;
      break;
    case Phase::kTable:
      if (!Heard(lines, "Back to the game.")) return fail("Return did not close the About panel");
      Press(Goal::kNewGameButton);
      phase_ = Phase::kCountPanel;
      break;
    case Phase::kCountPanel:
      if (!Heard(lines, "Number of players: 1.")) return fail("N opened no player-count panel");
      Press(Goal::kNewGameButton);
      phase_ = Phase::kCounted;
      break;
    case Phase::kCounted:
      if (!Heard(lines, "2 players.")) return fail("N on the panel did not count");
      headless::go_to(Goal::kClose, 0, platform::kButtonRight); // Escape
      headless::release();
      phase_ = Phase::kNewGame;
      break;
    case Phase::kNewGame:
      if (!Heard(lines, "New game, 2 players.")) return fail("Escape started no new game for two");
      Return();
      phase_ = Phase::kTurn;
      break;
    case Phase::kTurn:
      headless::ask(platform::Ask::kTotals);
      phase_ = Phase::kTotals;
      break;
    case Phase::kTotals:
      if (!CheckTotals(lines)) return;
      Press(Goal::kCup);
      phase_ = Phase::kRolled;
      break;
    case Phase::kRolled:
      if (!Heard(lines, "Roll: ")) return fail("R rolled nothing");
      headless::ask(platform::Ask::kColumn);
      phase_ = Phase::kColumn;
      break;
    case Phase::kColumn:
      if (!LearnOpenBoxes(lines)) return;
      points_.clear();
      headless::go_to(Goal::kNextBox, 0, 0); // Page Down
      phase_ = Phase::kStepping;
      break;
    case Phase::kStepping:
      if (lines.size() != 1 || NumberAfter(lines[0], "open, ") < 0) return fail("Page Down said no box's points");
      points_.push_back(NumberAfter(lines[0], "open, "));
      if (points_.size() < open_boxes_) {
        headless::go_to(Goal::kNextBox, 0, 0);
        break;
      }
      // On the last open box: back to the best, the first of the best.
      for (auto back = static_cast<std::ptrdiff_t>(points_.size()) - 1 -
                       (std::max_element(points_.begin(), points_.end()) - points_.begin());
           back > 0; --back)
        headless::go_to(Goal::kPreviousBox, 0, 0); // Page Up
      phase_ = Phase::kChosen;
      break;
    case Phase::kChosen:
      if (!lines.empty() && NumberAfter(lines.back(), "open, ") != *std::max_element(points_.begin(), points_.end()))
        return fail("Page Up did not come back to the best box");
      Return();
      phase_ = Phase::kScored;
      break;
    case Phase::kScored:
      if (!HearScore(lines)) return;
      if (Heard(lines, "GAME OVER.")) return CheckGameOver(lines);
      if (!Heard(lines, "'s turn.")) return fail("no turn passed");
      headless::ask(platform::Ask::kTotals);
      phase_ = Phase::kTotals;
      break;
    }
    headless::at_next_read([this] { Listen(); });
  }

  bool over() const { return game_over_; }
  const std::string& failure() const { return failure_; }
  int turns() const { return turns_; }
  const std::array<int, 3>& heard_totals() const { return sums_; }
  std::string transcript() const {
    std::string text;
    for (const std::string& line : transcript_) text += line + "\n";
    return text;
  }

private:
  enum class Phase {
    kAbout,
    kTable,
    kCountPanel,
    kCounted,
    kNewGame,
    kTurn,
    kTotals,
    kRolled,
    kColumn,
    kStepping,
    kChosen,
    kScored
  };
  static constexpr int kMostListens = 2000;

  static void Press(Goal goal) {
    headless::go_to(goal);
    headless::release();
  }
  static void Return() {
    headless::press();
    headless::release();
  }
  static bool Heard(const std::vector<std::string>& lines, std::string_view part) {
    return std::any_of(lines.begin(), lines.end(),
                       [part](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  void fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }

  // T: "Totals so far: player 1 45, player 2 30."
  bool CheckTotals(const std::vector<std::string>& lines) {
    if (lines.size() != 1 || !Begins(lines[0], "Totals so far: ")) {
      fail("T did not answer with the totals");
      return false;
    }
    for (int player = 1; player <= 2; ++player)
      if (NumberAfter(lines[0], "player " + std::to_string(player) + " ") != sums_[player]) {
        fail("T says other totals than the scores heard: " + lines[0]);
        return false;
      }
    return true;
  }

  // S: "... Open: Aces, Twos, Chance. Upper ..."
  bool LearnOpenBoxes(const std::vector<std::string>& lines) {
    if (lines.size() != 1 || !Begins(lines[0], "Player ")) {
      fail("S did not answer with the column");
      return false;
    }
    const std::size_t open = lines[0].find("Open: ");
    if (open == std::string::npos) {
      fail("S names no open box on a turn");
      return false;
    }
    const std::size_t end = lines[0].find('.', open);
    open_boxes_ = 1 + static_cast<std::size_t>(std::count(lines[0].begin() + static_cast<std::ptrdiff_t>(open),
                                                          lines[0].begin() + static_cast<std::ptrdiff_t>(end), ','));
    return true;
  }

  // "Player 1 scores 20 in 3 of a kind. Bonus 35, upper total 98. ..."
  bool HearScore(const std::vector<std::string>& lines) {
    const auto score =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return Begins(l, "Player "); });
    if (score == lines.end() || score->find(" scores ") == std::string::npos) {
      fail("Return scored nothing");
      return false;
    }
    const int player = NumberAfter(*score, "Player ");
    if (player != scorer_) {
      fail("the wrong player scored: " + *score);
      return false;
    }
    sums_[player] += NumberAfter(*score, " scores ");
    if (score->find("Bonus ") != std::string::npos) sums_[player] += NumberAfter(*score, "Bonus ");
    const int grand = NumberAfter(*score, "Grand total ");
    if (grand >= 0 && grand != sums_[player]) {
      fail("the grand total heard is not the sum of the scores heard: " + *score);
      return false;
    }
    scorer_ = 3 - scorer_;
    ++turns_;
    return true;
  }

  // "GAME OVER. Player 1: 258, player 2: 55. Player 1 wins. ..."
  void CheckGameOver(const std::vector<std::string>& lines) {
    const std::string& over = lines.back();
    if (!Begins(over, "GAME OVER.")) return fail("GAME OVER is not the last line");
    if (NumberAfter(over, "Player 1: ") != sums_[1] || NumberAfter(over, "player 2: ") != sums_[2])
      return fail("the grand totals at GAME OVER are not the sums heard: " + over);
    const std::string winner = sums_[1] == sums_[2]  ? "Players 1 and 2 tie."
                               : sums_[1] > sums_[2] ? "Player 1 wins."
                                                     : "Player 2 wins.";
    if (over.find(winner) == std::string::npos) return fail("the winner is not the one heard: " + over);
    game_over_ = true; // and the player stops: the game waits for a click
  }

  Phase phase_ = Phase::kAbout;
  std::size_t heard_ = 0;
  int listens_ = 0;
  std::vector<std::string> transcript_;
  std::size_t open_boxes_ = 0;
  std::vector<int> points_;
  std::array<int, 3> sums_{}; // [player]
  int scorer_ = 1;
  int turns_ = 0;
  bool game_over_ = false;
  std::string failure_;
};

TEST(ByEar, AGameForTwoPlayedFromTheWordsAloneAddsUpToTheGrandTotalsItHears) {
  testing_support::ResetProgram();
  Listener listener;
  headless::at_next_read([&listener] { listener.Listen(); });
  const headless::Result result = headless::run(game::RunProgram);
  EXPECT_EQ(listener.failure(), "") << listener.transcript();
  EXPECT_TRUE(listener.over()) << listener.transcript();
  EXPECT_EQ(listener.turns(), 26);
  EXPECT_TRUE(result.script_ran_out) << "the game waits for a click after GAME OVER";
  EXPECT_GT(listener.heard_totals()[1] + listener.heard_totals()[2], 0);
}

} // namespace
