// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The image rectangle, the prescale and the way from a window point to the
// mouse driver's space: letterbox bars, edges and HiDPI included.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/picture/colour.h"
#include "platform/picture/viewport.h"

namespace {

using platform::DriverPoint;
using platform::PixelRect;
using platform::Viewport;

struct RectCase {
  int output_w, output_h;
  PixelRect rect;
  int x_factor, y_factor; // of the prescale, with a roomy texture limit
};

constexpr RectCase kRectCases[] = {
    {960, 720, {0, 0, 960, 720}, 3, 4},       // the default window: exact 4:3
    {1280, 720, {160, 0, 960, 720}, 3, 4},    // wide: bars left and right
    {800, 1000, {0, 200, 800, 600}, 3, 3},    // tall: bars above and below
    {1920, 1080, {240, 0, 1440, 1080}, 5, 6}, // full HD desktop
    {321, 241, {0, 0, 321, 240}, 2, 2},       // odd sizes round down, stay inside
    {100, 75, {0, 0, 100, 75}, 1, 1},         // smaller than the image
    {0, 0, {0, 0, 0, 0}, 1, 1},               // minimised
};

TEST(Viewport, ImageRectIsTheLargestCentredFourByThree) {
  for (const RectCase& c : kRectCases) {
    SCOPED_TRACE(testing::Message() << c.output_w << "x" << c.output_h);
    const PixelRect r = platform::image_rect(c.output_w, c.output_h);
    EXPECT_EQ(r.x_px, c.rect.x_px);
    EXPECT_EQ(r.y_px, c.rect.y_px);
    EXPECT_EQ(r.width_px, c.rect.width_px);
    EXPECT_EQ(r.height_px, c.rect.height_px);
    EXPECT_LE(r.x_px * 2 + r.width_px, c.output_w);
    EXPECT_LE(r.y_px * 2 + r.height_px, c.output_h);
  }
}

TEST(Viewport, PrescaleCoversTheRectWithWholeFactors) {
  for (const RectCase& c : kRectCases) {
    SCOPED_TRACE(testing::Message() << c.output_w << "x" << c.output_h);
    const platform::Prescale p = platform::prescale_for(c.rect, 16384);
    EXPECT_EQ(p.x_factor, c.x_factor);
    EXPECT_EQ(p.y_factor, c.y_factor);
  }
}

TEST(Viewport, PrescaleStaysWithinTheTextureLimit) {
  const platform::Prescale p = platform::prescale_for(platform::image_rect(3840, 2880), 1024);
  EXPECT_EQ(p.x_factor, 3); // 960 px wide
  EXPECT_EQ(p.y_factor, 5); // 1000 px tall
}

struct PointCase {
  const char* what;
  Viewport viewport;
  int x_pt, y_pt;
  DriverPoint expected;
  bool over;
};

constexpr Viewport kDefault{960, 720, 960, 720};
constexpr Viewport kWide{1280, 720, 1280, 720};
constexpr Viewport kTall{800, 1000, 800, 1000};
constexpr Viewport kHiDpi{960, 720, 1920, 1440};
constexpr Viewport kHiDpiWide{1280, 720, 2560, 1440};
// A scale of 1.5 output pixels a point: a point is taken at its centre.
// Point 1 spans 1.5-3 output pixels, its centre 2.25 px is driver x
// 2.25 * 640 / 1440 = 1.0; its left edge, 1.5 px, would be x 0.67, unit 0.
// Point row 7's centre 11.25 px is row 11.25 * 200 / 1080 = 2.08; its top
// edge would be row 1.94.
constexpr Viewport kHiDpiOneAndAHalf{960, 720, 1440, 1080};

constexpr PointCase kPointCases[] = {
    {"top-left pixel", kDefault, 0, 0, {0, 0}, true},
    {"bottom-right pixel", kDefault, 959, 719, {639, 199}, true},
    {"centre", kDefault, 480, 360, {320, 100}, true},
    {"last point of screen pixel 0", kDefault, 2, 3, {1, 0}, true},
    {"first point of screen pixel 1", kDefault, 3, 4, {2, 1}, true},
    {"outside the window, left and above", kDefault, -40, -7, {0, 0}, false},
    {"outside the window, right and below", kDefault, 2000, 900, {639, 199}, false},
    {"left bar", kWide, 0, 360, {0, 100}, false},
    {"last point of the left bar", kWide, 159, 0, {0, 0}, false},
    {"first point of the image", kWide, 160, 0, {0, 0}, true},
    {"last point of the image", kWide, 1119, 719, {639, 199}, true},
    {"right bar", kWide, 1120, 719, {639, 199}, false},
    {"far right of the right bar", kWide, 1279, 100, {639, 27}, false},
    {"bar above", kTall, 400, 0, {320, 0}, false},
    {"first row of the image", kTall, 400, 200, {320, 0}, true},
    {"last row of the image", kTall, 0, 799, {0, 199}, true},
    {"bar below", kTall, 799, 999, {639, 199}, false},
    {"HiDPI: last point of the left half", kHiDpi, 479, 359, {319, 99}, true},
    {"HiDPI: first point of the right half", kHiDpi, 480, 360, {320, 100}, true},
    {"HiDPI: bottom-right", kHiDpi, 959, 719, {639, 199}, true},
    {"HiDPI with bars: left bar", kHiDpiWide, 100, 10, {0, 2}, false},
    {"HiDPI with bars: first point of the image", kHiDpiWide, 160, 0, {0, 0}, true},
    {"HiDPI with bars: centre", kHiDpiWide, 640, 360, {320, 100}, true},
    {"1.5 pixels a point: the centre of the point counts", kHiDpiOneAndAHalf, 1, 7, {1, 2}, true},
};

TEST(Viewport, WindowPointsMapToTheDriverSpace) {
  for (const PointCase& c : kPointCases) {
    SCOPED_TRACE(c.what);
    const DriverPoint p = platform::driver_point(c.viewport, c.x_pt, c.y_pt);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(platform::over_image(c.viewport, c.x_pt, c.y_pt), c.over);
  }
}

TEST(Viewport, EveryScreenPixelIsReachableAndInOrder) {
  // Sweeping the window point by point visits every driver column pair
  // and every row, never going backwards: no pixel the hand cannot reach.
  for (const Viewport& v : {kDefault, kWide, kHiDpi}) {
    int last_col = -1;
    for (int x = 0; x < v.window_width_pt; ++x) {
      const int col = platform::driver_point(v, x, 0).x / 2;
      ASSERT_GE(col, last_col);
      ASSERT_LE(col, last_col + 1) << "column skipped at point " << x;
      last_col = col;
    }
    EXPECT_EQ(last_col, 319);
    int last_row = -1;
    for (int y = 0; y < v.window_height_pt; ++y) {
      const int row = platform::driver_point(v, 0, y).y;
      ASSERT_GE(row, last_row);
      ASSERT_LE(row, last_row + 1) << "row skipped at point " << y;
      last_row = row;
    }
    EXPECT_EQ(last_row, 199);
  }
}

TEST(Viewport, ColourComponentsSpreadFromSixToEightBits) {
  EXPECT_EQ(platform::expand_component(0), 0);
  EXPECT_EQ(platform::expand_component(63), 255);
  for (int v = 0; v < 64; ++v) {
    const int expanded = platform::expand_component(static_cast<std::uint8_t>(v));
    EXPECT_NEAR(expanded, std::lround(v * 255.0 / 63.0), 1) << v;
    if (v > 0) {
      EXPECT_GT(expanded, platform::expand_component(static_cast<std::uint8_t>(v - 1)));
    }
  }
}

} // namespace
