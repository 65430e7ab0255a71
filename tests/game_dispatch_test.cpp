// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The click wait and the dispatch of clicks on the table, and the click
// loop of the whole program around them.
#include "tests/game_fixture.h"

namespace {

using fixture::GameTest;

enum class Action { None, Die1, Die2, Die3, Die4, Die5, Cup, About, NewGame, Help, Exit };

const char* Name(Action a) {
  static const char* const names[] = {"none", "die 1", "die 2",    "die 3", "die 4", "die 5",
                                      "cup",  "About", "New game", "Help",  "Exit"};
  return names[static_cast<int>(a)];
}

struct ClickCase {
  int x, y;
  Action action;
};

class Dispatch : public GameTest {
protected:
  // What a click at (x, y) sets off in InBox, with one die in the cup so
  // that both the cup and the dice on the table can answer, and a click
  // queued for a panel to close on.
  Action Observe(int x, int y, int die_in_cup) {
    SetUp();
    PutDiceOnTable({1, 2, 3, 4, 5});
    game::CupBits[die_in_cup] = 1;
    game::Rolls = 2;
    headless::click(0, 199);
    mouse::MOUSE_EVENT_BUFFER.col = static_cast<std::uint16_t>(x);
    mouse::MOUSE_EVENT_BUFFER.row = static_cast<std::uint16_t>(y);
    Run(game::InBox);
    if (Wrote("Right Button to Exit")) return Action::Exit;
    for (const auto& tone : headless::tones())
      if (tone.frequency_hz == 1760) return Action::About;
    if (!stubs::calls().empty()) return Action::Help;
    if (game::Rolls == 1) return Action::Cup;
    for (int n = 1; n <= 5; ++n)
      if (n != die_in_cup && game::CupBits[n]) return static_cast<Action>(n);
    if (headless::steps_left() == 0) return Action::NewGame;
    return Action::None;
  }
};

TEST_F(Dispatch, EachRegionAnswersInsideItsBoundsAndNothingElseDoes) {
  std::vector<ClickCase> cases;
  for (int n = 1; n <= 5; ++n) {
    const auto die = static_cast<Action>(n);
    const int x = 32 * n;
    cases.insert(cases.end(), {{x, 14, die},
                               {x + 16, 27, die},
                               {x + 8, 20, die},
                               {x - 1, 20, Action::None},
                               {x + 17, 20, Action::None},
                               {x, 13, Action::None},
                               {x + 16, 28, Action::None}});
  }
  cases.insert(cases.end(), {{256, 0, Action::Cup},
                             {298, 31, Action::Cup},
                             {299, 10, Action::None},
                             {255, 10, Action::None},
                             {270, 32, Action::None},
                             {270, 35, Action::None}});
  const struct {
    int y_from, y_to;
    Action action;
  } buttons[] = {
      {62, 74, Action::About}, {92, 104, Action::NewGame}, {122, 134, Action::Help}, {152, 164, Action::Exit}};
  for (const auto& b : buttons)
    cases.insert(cases.end(), {{256, b.y_from, b.action},
                               {299, b.y_to, b.action},
                               {299, b.y_from, b.action},
                               {255, b.y_from, Action::None},
                               {300, b.y_to, Action::None},
                               {280, b.y_from - 1, Action::None},
                               {280, b.y_to + 1, Action::None}});
  cases.insert(cases.end(),
               {{49, 20, Action::None}, {48, 27, Action::Die1}, {0, 0, Action::None}, {319, 199, Action::None}});

  for (const ClickCase& c : cases) {
    // Dice 1 to 4 answer with die 5 in the cup, die 5 with die 1 in it.
    const Action seen = c.action == Action::Die5 ? Observe(c.x, c.y, 1) : Observe(c.x, c.y, 5);
    EXPECT_EQ(seen, c.action) << "click at " << c.x << "," << c.y << ": expected " << Name(c.action) << ", got "
                              << Name(seen);
  }
}

using ClickWait = GameTest;

TEST_F(ClickWait, MovesTheHandEachPassAndReturnsOnALeftClickOnly) {
  headless::move_to(10, 10);
  headless::click(100, 100, platform::kButtonRight); // forgotten at the next read
  headless::drag(30, 30, 60, 20, platform::kButtonMiddle);
  headless::drag(40, 20, 70, 25); // pressed on one die, released on another
  Run(game::Select);
  EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.fs, mouse::kLeftFlag);
  EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.col, 70);
  EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.row, 25);
  EXPECT_EQ(Pixel(70, 25), fixture::kHandInk);
  EXPECT_NE(Pixel(10, 10), fixture::kHandInk);
  // Seven passes, one per read that did not wait for a release: 40 ms and
  // a wait for the blanking each.
  EXPECT_GE(headless::now_us(), 7 * 40'000u);
  EXPECT_LT(headless::now_us(), 7 * 40'000u + 7 * 40u);
}

TEST_F(ClickWait, AClickAlreadyInTheRecordReturnsAtOnce) {
  mouse::MOUSE_EVENT_BUFFER.fs = mouse::kLeftFlag | mouse::kRightFlag;
  Run(game::Select);
  EXPECT_EQ(headless::now_us(), 0u);
}

// ---- The whole program, its handlers after InBox standing in ---------------

class ClickLoop : public GameTest {
protected:
  static headless::Result RunProgram() {
    graphics::HideMouse();
    return headless::run(game::RunProgram);
  }
};

TEST_F(ClickLoop, StartsBehindTheAboutPanelAndLeavesThroughTheExitPanel) {
  headless::click(150, 150);                       // closes the About panel of the first game
  headless::click(280, 160);                       // Exit button
  headless::click(10, 50, platform::kButtonRight); // leave
  const headless::Result result = RunProgram();
  ASSERT_TRUE(result.ended) << result.waiting_for;
  EXPECT_EQ(result.exit_code, 0);
  const auto modes = headless::mode_history(); // the fixture set the graphics mode once before
  EXPECT_EQ(std::vector<std::uint8_t>(modes.begin() + 1, modes.end()),
            (std::vector<std::uint8_t>{platform::kGraphicsMode, platform::kTextMode}));
  ASSERT_EQ(headless::tones().size(), 2u); // one About call, nothing else
  // One pass: the handlers after InBox saw the click that closed the panel.
  ASSERT_EQ(stubs::calls().size(), 2u);
  EXPECT_EQ(stubs::calls()[0].handler, "InScore");
  EXPECT_EQ(stubs::calls()[0].col, 10);
  EXPECT_EQ(stubs::calls()[0].row, 50);
  EXPECT_EQ(stubs::calls()[1].handler, "InDirections");
  EXPECT_EQ(stubs::calls()[1].col, 10);
}

TEST_F(ClickLoop, EveryPassOffersTheClickToEveryHandlerInOrder) {
  headless::click(150, 150);
  headless::click(5, 5);    // nothing there
  headless::click(280, 68); // About button, closed by a click on the sheet
  headless::click(120, 175);
  headless::click(280, 160);
  headless::click(0, 0, platform::kButtonRight);
  const headless::Result result = RunProgram();
  ASSERT_TRUE(result.ended);
  std::vector<std::string> handlers;
  for (const auto& c : stubs::calls())
    handlers.push_back(c.handler + "@" + std::to_string(c.col) + "," + std::to_string(c.row));
  EXPECT_EQ(handlers, (std::vector<std::string>{"InScore@5,5", "InDirections@5,5", "InScore@120,175",
                                                "InDirections@120,175", "InScore@0,0", "InDirections@0,0"}));
  EXPECT_EQ(headless::tones().size(), 4u); // the About call twice
}

TEST_F(ClickLoop, ANewPlayerCountStartsANewGameWithTheCountKept) {
  headless::click(150, 150);
  headless::click(280, 98); // New game
  headless::click(160, 96);
  headless::click(160, 96);
  headless::click(0, 0); // close: a new game with three players
  headless::at_next_read([] {
    EXPECT_EQ(game::NumPlayers, 3);
    EXPECT_EQ(game::Player, 1);
    EXPECT_EQ(game::GameOver, 0);
  });
  headless::click(150, 150); // the About panel of the new game
  headless::click(280, 160);
  headless::click(0, 0, platform::kButtonRight);
  const headless::Result result = RunProgram();
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(game::NumPlayers, 3);
  EXPECT_EQ(headless::tones().size(), 4u);
  EXPECT_TRUE(headless::console_writes().size() == 1u); // the exit prompt; no game-over words
}

TEST_F(ClickLoop, TheFirstGameStartsWithTheCupTheHighlightAndTheAboutCall) {
  headless::at_next_read([] {
    EXPECT_EQ(headless::pixel(270, 10), fixture::kCupInk);
    EXPECT_EQ(headless::pixel(104, 40), 3);
    EXPECT_EQ(headless::pixel(136, 150), 3);
    EXPECT_EQ(headless::pixel(100, 80), fixture::kAboutInk);
    EXPECT_EQ(game::NumPlayers, 1);
    EXPECT_EQ(game::Rolls, 3);
  });
  const headless::Result result = RunProgram();
  EXPECT_TRUE(result.script_ran_out);
  EXPECT_EQ(result.waiting_for, "mouse");
  ASSERT_EQ(headless::tones().size(), 2u);
}

} // namespace
