// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The four sound effects: fixed sequences of tone steps on the speaker.
// Each step starts its tone, waits its duration and stops the tone; a step
// of 0 Hz starts nothing and so is a pause. Each returns when its last tone
// is off, so the sounds also set part of the game's pace.
#include <cstddef>
#include <iterator>

#include "game/sound.h"
#include "game/timing.h"
#include "platform/platform.h"

namespace game {
namespace {

struct ToneStep {
  std::uint16_t frequency_hz;
  unsigned duration_ms;
};

constexpr unsigned kRattleMs = timing::kShakeToneStepMs;
constexpr ToneStep kShake[] = {{0, kRattleMs}, {50, kRattleMs}, {100, kRattleMs}, {150, kRattleMs}};
static_assert(std::size(kShake) == timing::kShakeToneSteps, "a shake frame lasts as long as its rattle");
constexpr ToneStep kDie[] = {{80, timing::kKnockMs}};
constexpr ToneStep kScore[] = {{200, 20}};
constexpr ToneStep kStart[] = {{1760, 20}, {0, 20}, {880, 20}};

template <std::size_t N>
void play(const ToneStep (&steps)[N]) {
  for (const ToneStep& step : steps) {
    platform::speaker_on(step.frequency_hz);
    platform::delay_ms(step.duration_ms);
    platform::speaker_off();
  }
}

} // namespace

void ShakeSound() { play(kShake); }
void DieSound() { play(kDie); }
void ScoreSound() { play(kScore); }
void StartSound() { play(kStart); }

} // namespace game
