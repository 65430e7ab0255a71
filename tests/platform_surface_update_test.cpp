// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What part of the window's surface a CPU presentation hands to the window
// system: the whole window, exactly the rows scaled anew, or nothing.
#include <gtest/gtest.h>

#include "platform/picture/surface_update.h"

namespace {

using platform::PixelRect;

struct UpdateCase {
  const char* what;
  PixelRect image;
  int first_row, last_row;
  bool whole;
  bool whole_window;
  PixelRect rect;
};

constexpr UpdateCase kUpdateCases[] = {
    {"one row at the top", {0, 0, 960, 720}, 0, 0, false, false, {0, 0, 960, 1}},
    {"the last row", {0, 0, 960, 720}, 719, 719, false, false, {0, 719, 960, 1}},
    {"a band, bars left and right", {160, 0, 960, 720}, 42, 83, false, false, {160, 42, 960, 42}},
    {"a band, bars above and below", {0, 200, 800, 600}, 3, 10, false, false, {0, 203, 800, 8}},
    {"every row", {240, 0, 1440, 1080}, 0, 1079, false, false, {240, 0, 1440, 1080}},
    {"no row changed", {0, 0, 960, 720}, 0, -1, false, false, {0, 0, 0, 0}},
    {"drawn whole", {160, 0, 960, 720}, 0, 719, true, true, {0, 0, 0, 0}},
    {"drawn whole, no row of the image", {0, 0, 0, 0}, 0, -1, true, true, {0, 0, 0, 0}},
};

TEST(SurfaceUpdate, TheWholeWindowOrExactlyTheRowsScaledAnew) {
  for (const UpdateCase& c : kUpdateCases) {
    SCOPED_TRACE(c.what);
    const platform::SurfaceUpdate u = platform::surface_update(c.image, c.first_row, c.last_row, c.whole);
    EXPECT_EQ(u.whole_window, c.whole_window);
    EXPECT_EQ(u.rect.x_px, c.rect.x_px);
    EXPECT_EQ(u.rect.y_px, c.rect.y_px);
    EXPECT_EQ(u.rect.width_px, c.rect.width_px);
    EXPECT_EQ(u.rect.height_px, c.rect.height_px);
  }
}

} // namespace
