// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each case runs in a process of its own (ctest), so the SDL platform is as
// the program finds it; platform_sdl_environment.cpp keeps it off screen.
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"
#include "tests/platform_contract.h"

namespace contract {
namespace {

// A window of 960 x 720 points: 1.5 points a driver unit across, 3.6 a
// row down (SDL gives a point's top left corner, which the platform takes
// as its middle); the points below land on the pixel's first driver unit.
constexpr int kWindowWidthPt = 960;
constexpr int kWindowHeightPt = 720;
int PointX(int col) { return col * 3; }
int PointY(int row) { return (row * 36 + 9) / 10; }

std::uint16_t held = 0;

} // namespace

void FreshPlatform() {}

void PutMouse(int col, int row, std::uint16_t buttons) {
  sdl_testing::set_window_size(kWindowWidthPt, kWindowHeightPt);
  const int x = PointX(col), y = PointY(row);
  sdl_testing::inject_mouse_motion(x, y);
  for (const std::uint16_t button : {platform::kButtonLeft, platform::kButtonRight, platform::kButtonMiddle})
    if ((held & button) != (buttons & button)) sdl_testing::inject_mouse_button(button, (buttons & button) != 0, x, y);
  held = buttons;
}

void PressKeyDuringNextKeyWait() {
  sdl_testing::assume_keyboard(true); // the off-screen driver has none of its own
  // Keys typed before the wait are not its key: this one comes while it waits.
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sdl_testing::inject_key();
  }).detach();
}

std::uint64_t ProgramTimeNs() { return sdl_testing::timeline_ns(); }

bool SpeakerSounded() { return sdl_testing::audio_sound_queued() > 0; }

void KeepSpeech() { sdl_testing::keep_speech(); }

std::vector<platform::Line> SpokenSoFar() {
  std::vector<platform::Line> lines;
  for (const sdl_testing::Spoken& spoken : sdl_testing::speech_kept()) lines.push_back({spoken.text, spoken.interrupt});
  return lines;
}

void PressAskingKey(platform::Ask what) {
  sdl_testing::assume_keyboard(true); // the off-screen driver has none of its own
  const sdl_testing::Key key = what == platform::Ask::kLastLine ? sdl_testing::Key::L : sdl_testing::Key::V;
  sdl_testing::inject_key_event(key, true);
  sdl_testing::inject_key_event(key, false);
}

} // namespace contract
