// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The turn change and the highlight outline of the current player.
#include "game/flow.h"
#include "game/layout.h"
#include "game/narration.h"
#include "game/state.h"
#include "graphics/graphics.h"

namespace game {

using namespace graphics;

namespace {

std::int16_t ColumnLeft(std::int16_t player) { return static_cast<std::int16_t>(layout::column_left_x(player)); }

void DrawOutlines(std::int16_t player, bool highlighted) {
  const std::int16_t x1 = ColumnLeft(player);
  const auto x2 = static_cast<std::int16_t>(x1 + layout::kColumnWidthPx);
  for (const layout::Outline& outline : layout::kSectionOutlines)
    frame(x1, static_cast<std::int16_t>(outline.y_from), x2, static_cast<std::int16_t>(outline.y_to),
          static_cast<std::uint8_t>(highlighted ? layout::kHighlightColour : outline.colour));
}

} // namespace

void DrawFrame() {
  DrawOutlines(Player, true);
  OldPlayer = Player;
}

void RestFrame() {
  DrawOutlines(OldPlayer, false);
  OldPlayer = Player;
}

void DoneTurn() {
  if (Scored != 1) return;
  HideMouse();
  Scored = 0;
  Rolls = 3;
  if (++Player > NumPlayers) Player = 1;
  for (std::int16_t n = 1; n <= kDice; ++n)
    eraseshape(static_cast<std::int16_t>(layout::die_slot_x(n)), layout::kDieSlotY, layout::kDieWidthPx,
               layout::kDieHeightPx);
  for (std::int16_t n = 1; n <= kDice; ++n) CupBits[n] = 1;
  RestFrame();
  DrawFrame();
  ShowMouse();
  if (AllDone == 1)
    GameOver = 1;
  else
    SayTurn();
}

} // namespace game
