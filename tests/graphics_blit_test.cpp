// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rectangle transfers, pixels, outlines and whole-screen copies: the layout
// of shapes on the screen, exact save and restore, and rectangles that
// cross the screen's edges touching only what is visible.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "graphics/graphics.h"
#include "platform/headless/headless.h"
#include "tests/case_names.h"
#include "tests/graphics_fixture.h"

namespace {

using graphics_test::background_at;
using graphics_test::on_screen;
using graphics_test::Screen;
using graphics_test::screen_now;

using Blit = graphics_test::GraphicsTest;

TEST_F(Blit, TransparentBytesKeepTheScreenAndDoNotShiftTheNextColumn) {
  // Three columns by two rows: the row stride is the width, and a zero
  // byte still takes its column.
  const std::uint8_t shape[] = {201, 0, 203, 0, 205, 0};
  graphics::showshapeT(shape, 10, 20, 3, 2);
  expect_screen([&](int x, int y) -> std::uint8_t {
    if (y == 20 && x == 10) return 201;
    if (y == 20 && x == 12) return 203;
    if (y == 21 && x == 11) return 205;
    return background_at(x, y);
  });
}

TEST_F(Blit, AnAllZeroShapeDrawnTransparentLeavesTheScreen) {
  const std::vector<std::uint8_t> shape(16 * 16, 0);
  graphics::showshapeT(shape.data(), 100, 100, 16, 16);
  expect_background();
}

TEST_F(Blit, OpaqueDrawingWritesZeroBytesAsColourZero) {
  const std::uint8_t shape[] = {201, 0, 203, 0, 205, 0};
  graphics::showshapeR(shape, 10, 20, 3, 2);
  expect_screen([&](int x, int y) -> std::uint8_t {
    if (x >= 10 && x < 13 && y >= 20 && y < 22) return shape[(y - 20) * 3 + (x - 10)];
    return background_at(x, y);
  });
}

// Rectangles inside the screen and across each of its edges and corners;
// only the visible part is touched, at its own place in the shape.
struct Rect {
  int x, y, width, height;
};
void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.width << " x " << r.height << " at (" << r.x << ", " << r.y << ")";
}
constexpr Rect kRects[] = {
    {10, 20, 5, 3},     {0, 0, 320, 200},    {0, 0, 1, 1},       {319, 199, 1, 1},   {-3, -2, 8, 6},
    {316, 196, 8, 6},   {315, -4, 10, 10},   {-4, 195, 10, 10},  {310, 50, 16, 16},  {50, 190, 16, 16},
    {-20, 50, 10, 10},  {330, 50, 10, 10},   {100, 205, 10, 10}, {100, -30, 10, 10}, {-10, -10, 340, 220},
    {32760, 10, 16, 4}, {-32768, 10, 16, 4},
};

class BlitRect : public graphics_test::GraphicsTest, public testing::WithParamInterface<Rect> {
protected:
  // A shape of exactly width x height bytes with zero bytes among values
  // that the background never holds.
  static std::vector<std::uint8_t> make_shape(const Rect& r) {
    std::vector<std::uint8_t> shape(static_cast<std::size_t>(r.width * r.height));
    for (std::size_t i = 0; i < shape.size(); ++i)
      shape[i] = i % 3 == 1 ? 0 : static_cast<std::uint8_t>(101 + (i * 11) % 155);
    return shape;
  }
  static bool inside(const Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  }
  static std::size_t index(const Rect& r, int x, int y) {
    return static_cast<std::size_t>((y - r.y) * r.width + x - r.x);
  }
  static std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }
};

TEST_P(BlitRect, TransparentDrawCoversTheVisiblePart) {
  const Rect r = GetParam();
  const auto shape = make_shape(r);
  graphics::showshapeT(shape.data(), s16(r.x), s16(r.y), s16(r.width), s16(r.height));
  expect_screen([&](int x, int y) {
    if (inside(r, x, y) && shape[index(r, x, y)] != 0) return shape[index(r, x, y)];
    return background_at(x, y);
  });
}

TEST_P(BlitRect, OpaqueDrawCoversTheVisiblePart) {
  const Rect r = GetParam();
  const auto shape = make_shape(r);
  graphics::showshapeR(shape.data(), s16(r.x), s16(r.y), s16(r.width), s16(r.height));
  expect_screen([&](int x, int y) { return inside(r, x, y) ? shape[index(r, x, y)] : background_at(x, y); });
}

TEST_P(BlitRect, EraseClearsTheVisiblePart) {
  const Rect r = GetParam();
  graphics::eraseshape(s16(r.x), s16(r.y), s16(r.width), s16(r.height));
  expect_screen([&](int x, int y) { return inside(r, x, y) ? std::uint8_t{0} : background_at(x, y); });
}

TEST_P(BlitRect, SaveFillsTheBufferInShapeLayoutAndLeavesTheScreen) {
  const Rect r = GetParam();
  constexpr std::uint8_t kUntouched = 0xEE;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(r.width * r.height), kUntouched);
  graphics::saveshape(buffer.data(), s16(r.x), s16(r.y), s16(r.width), s16(r.height));
  expect_background();
  int wrong = 0;
  for (int row = 0; row < r.height; ++row)
    for (int col = 0; col < r.width; ++col) {
      const int x = r.x + col, y = r.y + row;
      const std::uint8_t want = on_screen(x, y) ? background_at(x, y) : kUntouched;
      if (buffer[index(r, x, y)] != want) ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "buffer bytes that are not the screen's pixels at their place";
}

TEST_P(BlitRect, SaveDrawRestoreGivesBackTheRectangleExactly) {
  const Rect r = GetParam();
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(r.width * r.height));
  graphics::saveshape(buffer.data(), s16(r.x), s16(r.y), s16(r.width), s16(r.height));
  // Draw over everything, then restore: the restore must cover exactly
  // the pixels that the save covered, no more.
  graphics::eraseshape(0, 0, 320, 200);
  graphics::restoreshape(buffer.data(), s16(r.x), s16(r.y), s16(r.width), s16(r.height));
  expect_screen([&](int x, int y) { return inside(r, x, y) ? background_at(x, y) : std::uint8_t{0}; });
}

INSTANTIATE_TEST_SUITE_P(InsideAndAcrossEdges, BlitRect, testing::ValuesIn(kRects), testing_support::PrintedName());

// Empty rectangles touch nothing and read nothing: a null shape or buffer
// would crash at the first access.
struct Size {
  int width, height;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }
constexpr Size kEmptySizes[] = {{0, 5}, {5, 0}, {0, 0}, {-1, 5}, {5, -1}, {-16, -16}, {-32768, 10}};

class EmptyRect : public graphics_test::GraphicsTest, public testing::WithParamInterface<Size> {};

TEST_P(EmptyRect, TouchesNothing) {
  const auto w = static_cast<std::int16_t>(GetParam().width);
  const auto h = static_cast<std::int16_t>(GetParam().height);
  graphics::showshapeT(nullptr, 10, 10, w, h);
  graphics::showshapeR(nullptr, 10, 10, w, h);
  graphics::eraseshape(10, 10, w, h);
  graphics::saveshape(nullptr, 10, 10, w, h);
  graphics::restoreshape(nullptr, 10, 10, w, h);
  expect_background();
}

INSTANTIATE_TEST_SUITE_P(ZeroAndNegative, EmptyRect, testing::ValuesIn(kEmptySizes), testing_support::PrintedName());

// ---- Pixels and outlines ---------------------------------------------------

struct Point {
  int x, y;
};
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
constexpr Point kPixels[] = {{0, 0},  {319, 0}, {0, 199},  {319, 199}, {160, 100},     {-1, 0},    {320, 0},
                             {0, -1}, {0, 200}, {-1, 200}, {320, -1},  {32767, 32767}, {-32768, 5}};

class Pixel : public graphics_test::GraphicsTest, public testing::WithParamInterface<Point> {};

TEST_P(Pixel, SetsOnlyItsOwnByteAndNothingOffTheScreen) {
  const Point p = GetParam();
  graphics::writepixel(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y), 222);
  expect_screen([&](int x, int y) { return x == p.x && y == p.y ? std::uint8_t{222} : background_at(x, y); });
}

INSTANTIATE_TEST_SUITE_P(CornersAndBeyond, Pixel, testing::ValuesIn(kPixels), testing_support::PrintedName());

struct Corners {
  int x1, y1, x2, y2;
};
void PrintTo(const Corners& c, std::ostream* os) {
  *os << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
}
constexpr Corners kFrames[] = {
    {10, 20, 30, 25},     // an ordinary outline
    {40, 40, 40, 40},     // a single pixel
    {0, 0, 319, 199},     // the screen's border
    {50, 60, 70, 60},     // one row
    {50, 60, 50, 90},     // one column
    {30, 10, 10, 20},     // x1 > x2: only the two sides
    {10, 20, 30, 10},     // y1 > y2: only the top and the bottom
    {-5, -5, 400, 250},   // beyond every edge: the visible pieces only
    {310, 190, 330, 210}, // over the bottom-right corner
    {-10, 195, 5, 205},   // over the bottom-left corner
};

class Frame : public graphics_test::GraphicsTest, public testing::WithParamInterface<Corners> {};

TEST_P(Frame, DrawsTheOnePixelOutlineWithBothCornersIncluded) {
  const Corners f = GetParam();
  graphics::frame(static_cast<std::int16_t>(f.x1), static_cast<std::int16_t>(f.y1), static_cast<std::int16_t>(f.x2),
                  static_cast<std::int16_t>(f.y2), 230);
  const auto on_outline = [&](int x, int y) {
    const bool across = x >= f.x1 && x <= f.x2 && (y == f.y1 || y == f.y2);
    const bool down = y >= f.y1 && y <= f.y2 && (x == f.x1 || x == f.x2);
    return across || down;
  };
  expect_screen([&](int x, int y) { return on_outline(x, y) ? std::uint8_t{230} : background_at(x, y); });
}

INSTANTIATE_TEST_SUITE_P(ShapesAndEdges, Frame, testing::ValuesIn(kFrames), testing_support::PrintedName());

TEST_F(Blit, FrameCornersAreSetAndTheInsideIsNot) {
  graphics::frame(100, 50, 140, 80, 230);
  for (const Point p : {Point{100, 50}, Point{140, 50}, Point{100, 80}, Point{140, 80}})
    EXPECT_EQ(headless::pixel(p.x, p.y), 230) << p.x << "," << p.y;
  for (const Point p : {Point{101, 51}, Point{139, 79}, Point{99, 50}, Point{141, 80}, Point{100, 49}, Point{140, 81}})
    EXPECT_EQ(headless::pixel(p.x, p.y), background_at(p.x, p.y)) << p.x << "," << p.y;
}

// ---- Whole-screen copies ------------------------------------------------------

TEST_F(Blit, CopyPicPutsImageByteKAtColumnKMod320RowKDiv320) {
  std::vector<std::uint8_t> image(platform::kScreenBytes);
  for (std::size_t k = 0; k < image.size(); ++k) image[k] = static_cast<std::uint8_t>((k * 31 + k / 320) % 256);
  graphics::CopyPic(image.data());
  for (int k = 0; k < platform::kScreenBytes; ++k)
    ASSERT_EQ(headless::pixel(k % 320, k / 320), image[static_cast<std::size_t>(k)]) << "byte " << k;
}

TEST_F(Blit, SaveScrnThenDrawingThenRestScrnTwiceShowsTheSavedImageBothTimes) {
  graphics::SaveScrn();
  const Screen saved = screen_now();
  const std::uint8_t panel[4 * 4] = {150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165};

  graphics::showshapeR(panel, 100, 100, 4, 4);
  graphics::RestScrn();
  expect_screen_is(saved);

  graphics::eraseshape(0, 0, 320, 200);
  graphics::writepixel(5, 5, 240);
  graphics::RestScrn();
  expect_screen_is(saved);
  EXPECT_EQ(screen_buffer, saved) << "the screen buffer changed after a restore";
}

TEST_F(Blit, SaveScrnOverwritesTheSlot) {
  graphics::SaveScrn();
  graphics::eraseshape(0, 0, 320, 100);
  graphics::SaveScrn();
  const Screen half_erased = screen_now();
  paint_background();
  graphics::RestScrn();
  expect_screen_is(half_erased);
}

} // namespace
