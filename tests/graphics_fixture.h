// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The common ground of the graphics tests: a fresh headless machine, a
// screen painted with a pattern that no drawing produces (so every changed
// pixel shows), and cursor, glyph and screen-buffer storage of exactly the
// size the module may touch, on the heap, so that the sanitizer build
// reports any access past them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "graphics/graphics.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace graphics_test {

inline constexpr int kWidthPx = platform::kScreenWidthPx;
inline constexpr int kHeightPx = platform::kScreenHeightPx;

// Background values run 1-100; drawn values are 0 or above 100.
inline std::uint8_t background_at(int x, int y) { return static_cast<std::uint8_t>(1 + (x * 7 + y * 13) % 100); }

inline bool on_screen(int x, int y) { return x >= 0 && x < kWidthPx && y >= 0 && y < kHeightPx; }

using Screen = std::vector<std::uint8_t>;

inline Screen screen_now() {
  const std::uint8_t* fb = platform::framebuffer();
  return Screen(fb, fb + platform::kScreenBytes);
}

class GraphicsTest : public testing::Test {
protected:
  void SetUp() override {
    headless::reset();
    mouse::MOUSE_EVENT_BUFFER = {};
    mouse::MOUSE_HANDLE = mouse::kClosedHandle;
    graphics::Hand = hand.data();
    graphics::Numbers = numbers.data();
    graphics::ScrnBufr = screen_buffer.data();
    std::memset(graphics::HandBuffer, 0, sizeof graphics::HandBuffer);
    paint_background();
    std::memcpy(palette_before, headless::palette(), sizeof palette_before);
  }

  void TearDown() override {
    // A write past the end of the framebuffer would land in the colour
    // table of the headless machine; nothing here draws into the table.
    EXPECT_EQ(std::memcmp(palette_before, headless::palette(), sizeof palette_before), 0)
        << "the colour table changed while drawing";
    graphics::Hand = nullptr;
    graphics::Numbers = nullptr;
    graphics::ScrnBufr = nullptr;
  }

  static void paint_background() {
    for (int y = 0; y < kHeightPx; ++y)
      for (int x = 0; x < kWidthPx; ++x) platform::framebuffer()[y * kWidthPx + x] = background_at(x, y);
  }

  // Compares the whole screen with expected(x, y); reports the first
  // mismatch and the number of wrong pixels rather than 64 000 lines.
  static void expect_screen(const std::function<std::uint8_t(int, int)>& expected) {
    int wrong = 0;
    for (int y = 0; y < kHeightPx; ++y)
      for (int x = 0; x < kWidthPx; ++x) {
        const std::uint8_t want = expected(x, y);
        const std::uint8_t got = headless::pixel(x, y);
        if (want != got && wrong++ == 0)
          ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << "): " << int{got} << ", expected " << int{want};
      }
    EXPECT_EQ(wrong, 0) << "pixels differ";
  }

  static void expect_screen_is(const Screen& expected) {
    expect_screen([&](int x, int y) { return expected[static_cast<std::size_t>(y * kWidthPx + x)]; });
  }

  static void expect_background() { expect_screen(background_at); }

  std::vector<std::uint8_t> hand = std::vector<std::uint8_t>(256);
  std::vector<std::uint8_t> numbers = std::vector<std::uint8_t>(640);
  std::vector<std::uint8_t> screen_buffer = std::vector<std::uint8_t>(platform::kScreenBytes);
  std::uint8_t palette_before[platform::kPaletteBytes];
};

} // namespace graphics_test
