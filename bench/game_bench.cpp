// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures of the game on the SDL platform: how long a roll of five dice and
// a die going back into the cup take against their nominal durations, the
// time from start to the About panel on screen, and peak memory.
// Run from the build folder, where the data files are.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/dice.h"
#include "game/flow.h"
#include "game/layout.h"
#include "game/state.h"
#include "game/timing.h"
#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

namespace {

using Clock = std::chrono::steady_clock;
double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The shake, the five dice's slides and knocks (game/timing.h).
constexpr double kRollNominalMs = timing::kRollMs;
// Die 1's way back into the cup and its knock.
constexpr double kDieBackNominalMs = timing::die_back_ms(1);

struct Spread {
  double min, median, max;
};
Spread spread(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v.front(), v[v.size() / 2], v.back()};
}

} // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto start = Clock::now();

  // The start-up and the first game's set-up, up to the About panel.
  game::StartUp();
  game::SetUpTable();
  graphics::HideMouse();
  graphics::SaveScrn();
  graphics::showshapeT(game::About, layout::kPanelX, layout::kPanelY, layout::kPanelWidthPx, layout::kPanelHeightPx);
  sdl_testing::present_now();
  const double about_ms = ms_since(start);
  graphics::RestScrn();
  graphics::ShowMouse();

  constexpr int kRepeats = 5;
  std::vector<double> roll_ratios, back_ratios;
  for (int i = 0; i < kRepeats; ++i) {
    game::InitData();
    auto t = Clock::now();
    game::ShakeCup();
    roll_ratios.push_back(ms_since(t) / kRollNominalMs);
    t = Clock::now();
    game::InCup(1);
    back_ratios.push_back(ms_since(t) / kDieBackNominalMs);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);

  const Spread roll = spread(roll_ratios), back = spread(back_ratios);
  std::printf("start to About panel on screen: %.1f ms\n", about_ms);
  std::printf("roll of five dice, measured / %.0f ms nominal, %d runs: min %.4f median %.4f max %.4f\n", kRollNominalMs,
              kRepeats, roll.min, roll.median, roll.max);
  std::printf("die 1 back into the cup, measured / %.0f ms nominal, %d runs: min %.4f median %.4f max %.4f\n",
              kDieBackNominalMs, kRepeats, back.min, back.median, back.max);
  std::printf("peak memory (resident): %.1f MiB\n", usage.ru_maxrss / 1024.0);
  platform::end_program(0);
}
