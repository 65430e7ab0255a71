// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rolling the dice out of the cup and sending chosen dice back into it,
// with the animations of both.
#include "game/dice.h"
#include "game/layout.h"
#include "game/narration.h"
#include "game/sound.h"
#include "game/state.h"
#include "game/timing.h"
#include "graphics/graphics.h"
#include "platform/platform.h"

namespace game {

using namespace graphics;

namespace {

constexpr std::int16_t kDieWidthPx = layout::kDieWidthPx;
constexpr std::int16_t kDieHeightPx = layout::kDieHeightPx;
constexpr std::int16_t kCupX = layout::kCupX;
constexpr std::int16_t kCupWidthPx = layout::kCupWidthPx;
constexpr std::int16_t kCupHeightPx = layout::kCupHeightPx;
constexpr std::int16_t kMouthX = layout::kCupMouthX;
constexpr std::int16_t kSlotY = layout::kDieSlotY;
constexpr std::int16_t kStepXPx = timing::kSlideStepXPx;
constexpr std::int16_t kStepYPx = timing::kSlideStepYPx;
constexpr unsigned kStepDelayMs = timing::kSlideStepMs;

constexpr int kShakeCycles = timing::kShakeCycles;

const std::uint8_t** const kDieShape[kDice] = {&dd1shape, &dd2shape, &dd3shape, &dd4shape, &dd5shape};

std::int16_t SlotX(std::int16_t dienum) { return static_cast<std::int16_t>(layout::die_slot_x(dienum)); }

bool AnyInCup() {
  for (int n = 1; n <= kDice; ++n)
    if (CupBits[n]) return true;
  return false;
}

// One step of a slide: the die leaves (x, y) and is drawn at the new place.
void SlideStep(const std::uint8_t* face, std::int16_t& x, std::int16_t& y, int dx, int dy) {
  platform::delay_ms(kStepDelayMs);
  eraseshape(x, y, kDieWidthPx, kDieHeightPx);
  x = static_cast<std::int16_t>(x + dx);
  y = static_cast<std::int16_t>(y + dy);
  showshapeR(face, x, y, kDieWidthPx, kDieHeightPx);
}

} // namespace

void RandomDie() {
  anyval = static_cast<std::int16_t>(platform::random_next() % 6 + 1);
  anyshape = DieFace(anyval);
}

void ShakeCup() {
  if (!AnyInCup()) {
    SayIgnored(Rolls == 0 ? Ignored::kNoRollLeft : Ignored::kAllDiceOut);
    return;
  }
  if (Rolls == 0) {
    SayIgnored(Ignored::kNoRollLeft);
    return;
  }
  --Rolls;
  HideMouse();
  for (int cycle = 0; cycle < kShakeCycles; ++cycle)
    for (const int y : layout::kShakeCycleY) {
      showshapeR(Cup, kCupX, static_cast<std::int16_t>(y), kCupWidthPx, kCupHeightPx);
      ShakeSound();
    }
  for (std::int16_t n = 1; n <= kDice; ++n)
    if (CupBits[n]) {
      OutCup(n);
      CupBits[n] = 0;
    }
  ShowMouse();
  SayRoll();
}

void OutCup(std::int16_t dienum) {
  RandomDie();
  dd1val[dienum - 1] = anyval;
  *kDieShape[dienum - 1] = anyshape;
  const std::int16_t target_x = SlotX(dienum);
  std::int16_t x = kMouthX;
  std::int16_t y = 0;
  while (x > target_x) SlideStep(anyshape, x, y, -kStepXPx, 0);
  while (y < kSlotY) SlideStep(anyshape, x, y, 0, kStepYPx);
  DieSound();
}

void InCup(std::int16_t dienum) {
  if (Rolls == 0) {
    SayIgnored(Ignored::kNoRollLeft);
    return;
  }
  if (CupBits[dienum]) {
    SayIgnored(Ignored::kDieInCup, dienum);
    return;
  }
  HideMouse();
  CupBits[dienum] = 1;
  const std::uint8_t* face = *kDieShape[dienum - 1];
  std::int16_t x = SlotX(dienum);
  std::int16_t y = kSlotY;
  while (y > 0) SlideStep(face, x, y, 0, -kStepYPx);
  while (x < kMouthX) SlideStep(face, x, y, kStepXPx, 0);
  eraseshape(kMouthX, 0, kDieWidthPx, kDieHeightPx);
  DieSound();
  ShowMouse();
  SayDieInCup(dienum);
}

} // namespace game
