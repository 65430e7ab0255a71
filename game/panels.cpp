// The modal panels of the game flow - About, the number of players, the
// exit - and the game-over message.
#include "game/panels.h"
#include "game/flow.h"
#include "game/layout.h"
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

// The count region of the player-count panel and its die.
constexpr int kCountXFrom = 143, kCountXTo = 175, kCountYFrom = 89, kCountYTo = 104;
constexpr std::int16_t kCountDieX = 151, kCountDieY = 90;

struct TextAt {
  int column, row;
  const char* text;
};

constexpr TextAt kExitPrompt = {11, 13, "Right Button to Exit"};
constexpr TextAt kGameOverWords[] = {{34, 23, "GAME"}, {34, 24, "OVER"}};

void WriteAt(const TextAt& text) {
  platform::console_goto(text.column, text.row);
  platform::console_write(text.text);
}

void ShowPanel(const std::uint8_t* shape) { showshapeT(shape, kPanelX, kPanelY, kPanelWidthPx, kPanelHeightPx); }

bool InCountRegion() {
  const int x = MOUSE_EVENT_BUFFER.col;
  const int y = MOUSE_EVENT_BUFFER.row;
  return x >= kCountXFrom && x <= kCountXTo && y >= kCountYFrom && y <= kCountYTo;
}

} // namespace

void DoAbout() {
  HideMouse();
  SaveScrn();
  ShowPanel(About);
  StartSound();
  mouse::WaitBtn();
  RestScrn();
  ShowMouse();
  mouse::ClearBtn();
}

void NewGame() {
  std::int16_t Accident = 1;
  HideMouse();
  SaveScrn();
  ShowPanel(Players);
  ShowMouse();
  for (;;) {
    Select();
    mouse::ClearBtn();
    if (!InCountRegion()) break;
    NumPlayers = static_cast<std::int16_t>(NumPlayers == kMaxPlayers ? 1 : NumPlayers + 1);
    Accident = 0;
    HideMouse();
    showshapeR(DieFace(NumPlayers), kCountDieX, kCountDieY, layout::kDieWidthPx, layout::kDieHeightPx);
    ShowMouse();
  }
  HideMouse();
  RestScrn();
  ShowMouse();
  mouse::ClearBtn();
  if (Accident == 0) GameOver = 1;
}

void Gbye() {
  HideMouse();
  SaveScrn();
  ShowPanel(About);
  WriteAt(kExitPrompt);
  mouse::WaitBtn();
  RestScrn();
  ShowMouse();
  if (MOUSE_EVENT_BUFFER.fs & mouse::kRightFlag) {
    GameOver = 1;
    Exit = 1;
  }
  mouse::ClearBtn();
}

void GameOverMsg() {
  if (AllDone == 0) return;
  HideMouse();
  for (const TextAt& word : kGameOverWords) WriteAt(word);
  mouse::ClearBtn();
  mouse::WaitBtn();
  ShowMouse();
}

} // namespace game
