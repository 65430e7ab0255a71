// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The spine of the program: start-up, one game after another until the
// player leaves through the exit panel, and the shut-down.
#include "game/assets.h"
#include "game/flow.h"
#include "game/help.h"
#include "game/layout.h"
#include "game/narration.h"
#include "game/panels.h"
#include "game/scoring.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/platform.h"

namespace game {

using namespace graphics;

namespace {

// The game cannot be played without a mouse: say so instead of waiting for
// a click that can never come, then leave the graphics mode and end.
constexpr int kNoMouseExitCode = 5;
constexpr const char* kNoMouseMessage = "Vortane needs a mouse, and no mouse driver was found";

void NoMouse() {
  showerror(kNoMouseMessage);
  endgraph();
  platform::end_program(kNoMouseExitCode);
}

} // namespace

void StartUp() {
  startgraph();
  allocate();
  indexes();
  if (mouse::mouse_open(0, 0) == mouse::kClosedHandle) NoMouse();
  readpic();
  newpalette(reinterpret_cast<const std::uint8_t*>(palette));
  getpalcolor(7, palsave);
  readshapes();
  Exit = 0;
  NumPlayers = 1;
  ShowMouse();
  platform::seed_random(platform::clock_seconds() & 0xFFFF);
}

void SetUpTable() {
  HideMouse();
  readpic();
  CopyPic(ScrnBufr);
  InitData();
  showshapeR(Cup, layout::kCupX, layout::kCupY, layout::kCupWidthPx, layout::kCupHeightPx);
  DrawFrame();
  ShowMouse();
}

namespace {

void SetUpGame() {
  SetUpTable();
  SayNewGame();
  // The About panel's wait has the new game's table and answers: no click
  // wait of this game has told them yet.
  TellPlaces();
  TellAnswers();
  DoAbout();
}

// One left click, offered to every handler in turn. A handler that ends
// the game does not cut the pass short.
void ClickPass() {
  TellPlaces();
  TellAnswers();
  Select();
  mouse::ClearBtn();
  InBox();
  InScore();
  InDirections();
  DoneTurn();
}

} // namespace

int RunProgram() {
  StartUp();
  while (Exit == 0) {
    SetUpGame();
    while (GameOver == 0) ClickPass();
    GameOverMsg();
  }
  mouse::mouse_close();
  endgraph();
  return 0;
}

} // namespace game
