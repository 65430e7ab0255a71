// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's pace, as the player meets it: how long each step of the
// click wait, the shake of the cup, the slide of a die and its knock
// lasts, and what a roll of five dice adds up to. Said once here, beside
// the places of game/layout.h: the game waits these lengths; the art tool
// writes them into timing.sh and timing.json of the build folder for the
// window scripts, the benchmarks and the page's tests.
#pragma once

#include "game/layout.h"

namespace timing {

// One pass of the click wait: read the mouse, wait, wait for blanking.
inline constexpr unsigned kClickPassMs = 40;

// The shake of the cup: four cycles through its four heights, each frame
// held for the rattle, four tone steps of 10 ms.
inline constexpr int kShakeCycles = 4;
inline constexpr int kShakeFrames = kShakeCycles * static_cast<int>(layout::kShakeCycleY.size());
inline constexpr unsigned kShakeToneStepMs = 10;
inline constexpr unsigned kShakeToneSteps = 4;
inline constexpr unsigned kShakeFrameMs = kShakeToneSteps * kShakeToneStepMs;

// A die's slide between the cup's mouth and its slot: a step of 8 pixels
// across or 2 down every 15 ms; its knock as it lands.
inline constexpr int kSlideStepXPx = 8;
inline constexpr int kSlideStepYPx = 2;
inline constexpr unsigned kSlideStepMs = 15;
inline constexpr unsigned kKnockMs = 30;

// The steps of die 1-5's slide out of the cup (and back into it).
inline constexpr int slide_steps(int die) {
  return (layout::kCupMouthX - layout::die_slot_x(die)) / kSlideStepXPx + layout::kDieSlotY / kSlideStepYPx;
}
inline constexpr int kDice = 5;
inline constexpr int kRollSlideSteps =
    slide_steps(1) + slide_steps(2) + slide_steps(3) + slide_steps(4) + slide_steps(5);

// A roll of five dice: the shake, then each die slides out and knocks.
inline constexpr unsigned kRollMs = static_cast<unsigned>(kShakeFrames) * kShakeFrameMs +
                                    static_cast<unsigned>(kRollSlideSteps) * kSlideStepMs + kDice * kKnockMs;
// One die sent back into the cup: die 1's way is the longest.
inline constexpr unsigned die_back_ms(int die) {
  return static_cast<unsigned>(slide_steps(die)) * kSlideStepMs + kKnockMs;
}

} // namespace timing
