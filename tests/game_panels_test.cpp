// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modal panels - About, number of players, exit - and the game-over
// message.
#include "tests/game_fixture.h"

namespace {

using fixture::GameTest;
constexpr std::uint16_t kLeft = platform::kButtonLeft;
constexpr std::uint16_t kRight = platform::kButtonRight;

using Panels = GameTest;

TEST_F(Panels, AboutShowsItsPanelPlaysItsCallAndWaitsForEitherButton) {
  for (std::uint16_t buttons : {kLeft, kRight, std::uint16_t(kLeft | kRight)}) {
    SetUp();
    const auto before = ScreenWithoutCursor();
    bool panel_up = false;
    headless::at_next_read([&] { panel_up = Pixel(64 + 96, 60 + 32) == fixture::kAboutInk; });
    headless::click(150, 40, buttons);
    Run(game::DoAbout);
    EXPECT_TRUE(panel_up);
    // Its call: 1760 Hz, a 20 ms pause, 880 Hz, before the wait.
    const auto& tones = headless::tones();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].frequency_hz, 1760);
    EXPECT_EQ(tones[0].start_us, 0u);
    EXPECT_EQ(tones[1].frequency_hz, 880);
    EXPECT_EQ(tones[1].start_us, 40'000u);
    EXPECT_EQ(tones[1].duration_us, 20'000u);
    // Closed: the screen as before, the flags cleared, the position kept.
    EXPECT_EQ(ScreenWithoutCursor(), before);
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.fs, 0);
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.col, 150);
    EXPECT_EQ(Pixel(150, 40), fixture::kHandInk); // the hand at the closing click
    EXPECT_EQ(game::Exit, 0);
  }
}

TEST_F(Panels, ThePlayerCountCyclesOneToFourAndClosingStartsANewGame) {
  bool stored_face_at_open = false;
  headless::at_next_read([&] { stored_face_at_open = Pixel(159, 96) == fixture::kPlayersInk; });
  std::vector<int> shown;
  for (int i = 0; i < 5; ++i) {
    headless::click(143 + i * 8, 89 + i * 3); // corners and inside of the count region
    headless::at_next_read([&] { shown.push_back(Pixel(159, 96)); });
  }
  headless::click(175, 104);
  headless::at_next_read([&] { shown.push_back(Pixel(159, 96)); });
  headless::click(176, 104); // just outside: closes
  const auto before = ScreenWithoutCursor();
  Run(game::NewGame);
  EXPECT_TRUE(stored_face_at_open);
  const std::vector<int> faces = {fixture::FaceInk(2), fixture::FaceInk(3), fixture::FaceInk(4),
                                  fixture::FaceInk(1), fixture::FaceInk(2), fixture::FaceInk(3)};
  EXPECT_EQ(shown, faces);
  EXPECT_EQ(game::NumPlayers, 3);
  EXPECT_EQ(game::GameOver, 1);
  EXPECT_EQ(ScreenWithoutCursor(), before);
}

TEST_F(Panels, ThePlayerCountAdvancesFromTheCurrentCount) {
  game::NumPlayers = 3;
  int shown = -1;
  headless::click(160, 96);
  headless::at_next_read([&] { shown = Pixel(159, 96); });
  headless::click(0, 0);
  Run(game::NewGame);
  EXPECT_EQ(shown, fixture::FaceInk(4));
  EXPECT_EQ(game::NumPlayers, 4);
}

TEST_F(Panels, FourClicksBringTheCountBackButStillStartANewGame) {
  for (int i = 0; i < 4; ++i) headless::click(160, 96);
  headless::click(142, 96);
  Run(game::NewGame);
  EXPECT_EQ(game::NumPlayers, 1);
  EXPECT_EQ(game::GameOver, 1);
}

TEST_F(Panels, ThePlayerCountClosedAtOnceChangesNothingAndIgnoresRightClicks) {
  struct Case {
    const char* name;
    std::function<void()> script;
  };
  const Case cases[] = {
      {"first click outside", [] { headless::click(143, 88); }},
      {"right click on the count, then outside",
       [] {
         headless::click(160, 96, kRight);
         headless::click(300, 199);
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    game::NumPlayers = 2;
    c.script();
    Run(game::NewGame);
    EXPECT_EQ(game::NumPlayers, 2) << c.name;
    EXPECT_EQ(game::GameOver, 0) << c.name;
    EXPECT_EQ(headless::steps_left(), 0u) << c.name;
  }
}

TEST_F(Panels, TheExitPanelLeavesOnlyWithTheRightButton) {
  struct Case {
    std::uint16_t buttons;
    bool leaves;
  };
  for (const Case c : {Case{kLeft, false}, Case{kRight, true}, Case{std::uint16_t(kLeft | kRight), true},
                       Case{platform::kButtonMiddle, false}}) {
    SetUp();
    const auto before = ScreenWithoutCursor();
    bool prompt = false;
    headless::at_next_read([&] { prompt = Pixel(64 + 96, 60 + 10) == fixture::kAboutInk; });
    headless::click(200, 150, c.buttons);
    if (c.buttons == platform::kButtonMiddle) headless::click(200, 150, kLeft); // the middle one alone does not close
    Run(game::Gbye);
    EXPECT_TRUE(prompt);
    ASSERT_FALSE(headless::console_writes().empty());
    EXPECT_EQ(headless::console_writes()[0].text, "Right Button to Exit");
    EXPECT_EQ(headless::console_writes()[0].column, 11);
    EXPECT_EQ(headless::console_writes()[0].row, 13);
    EXPECT_EQ(game::Exit, c.leaves ? 1 : 0) << c.buttons;
    EXPECT_EQ(game::GameOver, c.leaves ? 1 : 0) << c.buttons;
    EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.fs, 0);
    EXPECT_EQ(ScreenWithoutCursor(), before);
  }
}

TEST_F(Panels, GameOverIsWrittenOnlyAfterACompleteSheetAndStays) {
  Run(game::GameOverMsg);
  EXPECT_TRUE(headless::console_writes().empty());

  game::AllDone = 1;
  mouse::MOUSE_EVENT_BUFFER.fs = mouse::kLeftFlag; // a click still in the record does not close it
  headless::click(20, 190, kRight);
  Run(game::GameOverMsg);
  ASSERT_EQ(headless::console_writes().size(), 2u);
  EXPECT_EQ(headless::console_writes()[0].text, "GAME");
  EXPECT_EQ(headless::console_writes()[0].column, 34);
  EXPECT_EQ(headless::console_writes()[0].row, 23);
  EXPECT_EQ(headless::console_writes()[1].text, "OVER");
  EXPECT_EQ(headless::console_writes()[1].row, 24);
  EXPECT_EQ(headless::steps_left(), 0u);
  EXPECT_EQ(mouse::MOUSE_EVENT_BUFFER.fs, mouse::kRightFlag); // the flags stay
  EXPECT_EQ(Pixel(20, 190), fixture::kHandInk);
}

} // namespace
