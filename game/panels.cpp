// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modal panels of the game flow - About, the number of players, the
// exit - the keys card, and the game-over message.
#include "game/panels.h"

#include <cstring>
#include <iterator>
#include <string>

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

constexpr layout::Region kCard = layout::kKeysCard;
constexpr std::int16_t kCardWidthPx = kCard.x_to - kCard.x_from + 1;
constexpr std::int16_t kCardHeightPx = kCard.y_to - kCard.y_from + 1;
std::uint8_t KeysCardBufr[kCardWidthPx * kCardHeightPx];
static_assert(layout::kKeysFirstRow + static_cast<int>(std::size(kKeyList)) < layout::kKeysClosingRow,
              "every key has its row on the card, above the closing line");
constexpr bool EveryKeyFits() {
  for (const KeyWords& key : kKeyList)
    if (std::char_traits<char>::length(key.keys) >= layout::kKeysWordsColumn - layout::kKeysKeyColumn ||
        std::char_traits<char>::length(key.what) > layout::kKeysLastColumn - layout::kKeysWordsColumn + 1)
      return false;
  return true;
}
static_assert(EveryKeyFits(), "every key and what it does fit their columns of the card");

void Line(int x1, int y1, int x2, int y2, int colour) {
  frame(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
        static_cast<std::int16_t>(y2), static_cast<std::uint8_t>(colour));
}

// Light on the top and left, dark on the bottom and right.
void Bevel(int x1, int y1, int x2, int y2, int light, int dark) {
  Line(x1, y1, x2, y1, light);
  Line(x1, y2, x2, y2, dark);
  Line(x1, y1, x1, y2, light);
  Line(x2, y1, x2, y2, dark);
}

void WriteCell(int column, int row, const char* text) {
  platform::console_goto(column, row);
  platform::console_write(text);
}

// In the panels' look: the navy field and the brass rims; a brass rule
// under the title, and the keys in a band set into the field, as the
// About panel's band for the exit prompt is.
void DrawKeysCard() {
  using layout::cell_x;
  using layout::cell_y;
  const int bottom = kCardHeightPx - 1;
  for (int y = 0; y <= bottom; ++y)
    for (int x = 0; x < kCardWidthPx; ++x)
      writepixel(static_cast<std::int16_t>(kCard.x_from + x), static_cast<std::int16_t>(kCard.y_from + y),
                 static_cast<std::uint8_t>(layout::panel_field_colour(x, y, bottom)));
  for (int i = 0; i < layout::kPanelRimPx; ++i) {
    const layout::Rim& rim = layout::kPanelRims[static_cast<std::size_t>(i)];
    Bevel(kCard.x_from + i, kCard.y_from + i, kCard.x_to - i, kCard.y_to - i, rim.light, rim.dark);
  }
  const int text_left = cell_x(layout::kKeysKeyColumn), text_right = cell_x(layout::kKeysLastColumn + 1) - 1;
  const int rule_y = cell_y(layout::kKeysTitleRow + 1) + 2;
  Line(text_left, rule_y, text_right, rule_y, layout::kBrassColour + 6);
  Line(text_left, rule_y + 1, text_right, rule_y + 1, layout::kBrassColour + 2);
  const int band_right = cell_x(layout::kKeysWordsColumn - 1) + 2; // halfway between the keys and the words
  const int band_top = cell_y(layout::kKeysFirstRow) - 2;
  const int band_bottom = cell_y(layout::kKeysFirstRow + static_cast<int>(std::size(kKeyList))) + 1;
  Bevel(text_left - 4, band_top - 1, band_right + 1, band_bottom + 1, layout::kNavyColour, layout::kNavyColour + 6);
  for (int y = band_top; y <= band_bottom; ++y) Line(text_left - 3, y, band_right, y, layout::kNavyColour);

  const auto centred = [](const char* text) {
    const int width = layout::kKeysLastColumn - layout::kKeysKeyColumn + 1;
    return layout::kKeysKeyColumn + (width - static_cast<int>(std::strlen(text))) / 2;
  };
  WriteCell(centred(kKeysCardTitle), layout::kKeysTitleRow, kKeysCardTitle);
  int row = layout::kKeysFirstRow;
  for (const KeyWords& key : kKeyList) {
    WriteCell(layout::kKeysKeyColumn, row, key.keys);
    WriteCell(layout::kKeysWordsColumn, row++, key.what);
  }
  WriteCell(centred(kKeysCardClosing), layout::kKeysClosingRow, kKeysCardClosing);
}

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

void ShowKeys() {
  HideMouse();
  saveshape(KeysCardBufr, kCard.x_from, kCard.y_from, kCardWidthPx, kCardHeightPx);
  DrawKeysCard();
  mouse::WaitBtn();
  mouse::ClearBtn();
  restoreshape(KeysCardBufr, kCard.x_from, kCard.y_from, kCardWidthPx, kCardHeightPx);
  ShowMouse();
  SayCardClosed();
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
