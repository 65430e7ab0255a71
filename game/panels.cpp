// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modal panels of the game flow - About, the number of players, the
// exit - and the game-over message.
#include "game/panels.h"
#include "game/flow.h"
#include "game/layout.h"
#include "game/narration.h"
#include "game/sound.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/platform.h"

namespace game {

using namespace graphics;
using mouse::MOUSE_EVENT_BUFFER;

namespace {

constexpr std::int16_t kPanelX = layout::kPanelX;
constexpr std::int16_t kPanelY = layout::kPanelY;
constexpr std::int16_t kPanelWidthPx = layout::kPanelWidthPx;
constexpr std::int16_t kPanelHeightPx = layout::kPanelHeightPx;

constexpr std::int16_t kCountDieX = layout::kCountDieX;
constexpr std::int16_t kCountDieY = layout::kCountDieY;

// The layout's texts are views of string literals, so each ends in a NUL.
void WriteAt(const layout::TextAt& text) {
  platform::console_goto(text.column, text.row);
  platform::console_write(text.text.data());
}

void ShowPanel(const std::uint8_t* shape) { showshapeT(shape, kPanelX, kPanelY, kPanelWidthPx, kPanelHeightPx); }

bool InCountRegion() { return layout::kCountRegion.holds(MOUSE_EVENT_BUFFER.col, MOUSE_EVENT_BUFFER.row); }

} // namespace

void DoAbout() {
  HideMouse();
  SaveScrn();
  ShowPanel(About);
  SayAbout();
  StartSound();
  mouse::WaitBtn();
  RestScrn();
  ShowMouse();
  mouse::ClearBtn();
  SayBack();
}

void NewGame() {
  std::int16_t Accident = 1;
  HideMouse();
  SaveScrn();
  ShowPanel(Players);
  ShowMouse();
  SayCountPanel();
  TellCountPlaces();
  for (;;) {
    Select();
    mouse::ClearBtn();
    if (!InCountRegion()) break;
    NumPlayers = static_cast<std::int16_t>(NumPlayers == kMaxPlayers ? 1 : NumPlayers + 1);
    Accident = 0;
    HideMouse();
    showshapeR(DieFace(NumPlayers), kCountDieX, kCountDieY, layout::kDieWidthPx, layout::kDieHeightPx);
    ShowMouse();
    SayCount();
  }
  HideMouse();
  RestScrn();
  ShowMouse();
  mouse::ClearBtn();
  TellPlaces();
  if (Accident == 0)
    GameOver = 1;
  else
    SayBack();
}

void Gbye() {
  HideMouse();
  SaveScrn();
  ShowPanel(About);
  WriteAt(layout::kExitPrompt);
  SayExitPanel();
  mouse::WaitBtn();
  RestScrn();
  ShowMouse();
  if (MOUSE_EVENT_BUFFER.fs & mouse::kRightFlag) {
    GameOver = 1;
    Exit = 1;
  } else {
    SayBack();
  }
  mouse::ClearBtn();
}

void GameOverMsg() {
  if (AllDone == 0) return;
  HideMouse();
  for (const layout::TextAt& word : layout::kGameOverWords) WriteAt(word);
  SayGameOver();
  TellAnswers();
  mouse::ClearBtn();
  mouse::WaitBtn();
  ShowMouse();
}

} // namespace game
