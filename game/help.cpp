// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Help: the general help page, the score preview and the box pages. Each
// is a modal page that opens from a click and closes with the next one.
#include <algorithm>
#include <cstdint>

#include "game/help.h"
#include "game/helptext.h"
#include "game/layout.h"
#include "game/narration.h"
#include "game/scoring.h"
#include "game/state.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/platform.h"

namespace game {
namespace {

constexpr std::int16_t kTitlesRightX = layout::kTitlesRightX; // the box titles lie left of the player columns
constexpr std::int16_t kTitlesTopY = layout::kTitlesTopY;
constexpr std::int16_t kPageRowsPx = 9; // one sheet row and the pixel line above it
// Row 199 is reachable and would index one past the tables: it still lies
// in the lower section's outline, so it opens the last page.
constexpr int kLastPage = help::kPageIndexes - 1;

constexpr std::int16_t kExampleDieX = 96;
constexpr std::int16_t kExampleDieStepPx = 32;
constexpr std::int16_t kExampleDieY = 76;

// The preview evaluates every box in sheet order.
constexpr void (*kPreviewOrder[])() = {Aces,  Twos,      Threes,   Fours,    Fives,   Sixes, Kind3,
                                       Kind4, FullHouse, SmStrait, LgStrait, Vortane, Chance};

bool AnyDieInCup() {
  return std::any_of(CupBits + 1, CupBits + 1 + kDice, [](std::uint8_t bit) { return bit != 0; });
}

// A text page: the screen saved without the cursor, erased, and the lines
// written in the help colour.
void OpenTextPage(const char (*lines)[help::kLineBytes], int line_count) {
  graphics::HideMouse();
  graphics::SaveScrn();
  graphics::eraseshape(0, 0, 320, 200);
  graphics::setpalcolor(7, palhelp);
  for (int row = 1; row <= line_count; ++row) {
    platform::console_goto(1, row);
    platform::console_write(lines[row - 1]);
  }
}

// Waits for a fresh click and brings the saved screen back. The closing
// click's position stays in the record for the handlers after this one.
void ClosePage(bool text_page) {
  mouse::ClearBtn();
  mouse::WaitBtn();
  mouse::ClearBtn();
  // The help colour would otherwise stay in the picture and in later text.
  if (text_page) graphics::setpalcolor(7, palsave);
  graphics::RestScrn();
  graphics::ShowMouse();
  SayBack();
}

} // namespace

void Help() {
  if (AnyDieInCup()) {
    OpenTextPage(help::HelpMsg, help::kHelpLines);
    SayPage(help::HelpMsg, help::kHelpLines, nullptr);
    ClosePage(true);
    return;
  }
  // The preview draws each empty box's value on the sheet itself; AcesTtl
  // stores nothing while HelpOn is set, and RestScrn wipes the numbers.
  HelpOn = 1;
  graphics::HideMouse();
  graphics::SaveScrn();
  for (auto evaluate : kPreviewOrder) evaluate();
  SayPreview();
  ClosePage(false);
  HelpOn = 0;
}

void InDirections() {
  const auto x = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.col);
  const auto y = static_cast<std::int16_t>(mouse::MOUSE_EVENT_BUFFER.row);
  if (x > kTitlesRightX || y < kTitlesTopY) return;
  const int page = std::min((y - kTitlesTopY) / kPageRowsPx, kLastPage);
  const std::uint8_t* record = help::DirxList[page];
  OpenTextPage(help::DirList[page], record[0]);
  for (int position = 1; position <= kDice; ++position) {
    const std::uint8_t face = record[position];
    if (face < 1 || face > 6) continue; // 0: no die at this position
    graphics::showshapeR(DieFace(face), static_cast<std::int16_t>(kExampleDieX + kExampleDieStepPx * (position - 1)),
                         kExampleDieY, layout::kDieWidthPx, layout::kDieHeightPx);
  }
  SayPage(help::DirList[page], record[0], record + 1);
  ClosePage(true);
}

} // namespace game
