// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawn data files against the places the game relies on, so that a
// change of art cannot silently break a click region, an outline or the
// readability of a colour. Reads the files the art tool wrote into the
// build folder; the places and colours are the game's own (game/layout.h),
// the files' format is the oracle's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "game/layout.h"
#include "platform/picture/colour.h"

namespace {

using namespace layout;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kPanelWidth = 193;
constexpr int kCupWidth = 43;
constexpr int kCupHeight = 36;

std::vector<std::uint8_t> read_file(const char* name) {
  std::vector<std::uint8_t> data;
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return data;
  int c;
  while ((c = std::fgetc(file)) != EOF) data.push_back(static_cast<std::uint8_t>(c));
  std::fclose(file);
  return data;
}

struct Rgb {
  double r, g, b; // 0-1
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Relative luminance and the contrast ratio of two colours, as in WCAG.
double luminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
  double l, a, b;
};
Lab lab(Rgb c) {
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double delta_e(Rgb a, Rgb b) {
  const Lab p = lab(a), q = lab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

class DrawnArt : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    vga_ = read_file("VORTANE2.VGA");
    shp_ = read_file("VORTANE2.SHP");
  }
  void SetUp() override {
    ASSERT_EQ(vga_.size(), 64'768u) << "VORTANE2.VGA in the build folder";
    ASSERT_EQ(shp_.size(), 28'962u) << "VORTANE2.SHP in the build folder";
  }

  static int pixel(int x, int y) { return vga_[768 + y * kWidth + x]; }
  static Rgb colour(int index) {
    return {vga_[3 * index] / 63.0, vga_[3 * index + 1] / 63.0, vga_[3 * index + 2] / 63.0};
  }
  static int about(int x, int y) { return shp_[256 + y * kPanelWidth + x]; }
  static int players(int x, int y) { return shp_[12'801 + y * kPanelWidth + x]; }
  static int cup(int x, int y) { return shp_[25'346 + y * kCupWidth + x]; }
  static int die(int value, int x, int y) { return shp_[26'894 + 238 * (value - 1) + 17 * y + x]; }

  static std::vector<std::uint8_t> vga_;
  static std::vector<std::uint8_t> shp_;
};

std::vector<std::uint8_t> DrawnArt::vga_;
std::vector<std::uint8_t> DrawnArt::shp_;

constexpr Rgb kHelpText = {48 / 63.0, 0, 48 / 63.0};

TEST_F(DrawnArt, TheDicePathIsBareFelt) {
  // Erasing leaves colour 0 where a die slid or lay.
  for (int y = 0; y <= 27; ++y)
    for (int x = 32; x <= 248; ++x) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
}

TEST_F(DrawnArt, TheScoreCellsAreErasedColour) {
  for (int p = 1; p <= 4; ++p)
    for (int y0 : kRowY)
      for (int y = y0; y < y0 + kRowHeightPx; ++y)
        for (int x = digits_left_x(p); x < digits_left_x(p) + 3 * kGlyphPx; ++x)
          ASSERT_EQ(pixel(x, y), kEraseColour) << x << "," << y;
}

TEST_F(DrawnArt, TheColumnOutlinesAreInTheSheetColours) {
  for (const Outline& s : kSectionOutlines)
    for (int p = 1; p <= kPlayers; ++p) {
      const int left = column_left_x(p), right = left + kColumnWidthPx;
      for (int x = left; x <= right; ++x) {
        EXPECT_EQ(pixel(x, s.y_from), s.colour) << x << "," << s.y_from;
        EXPECT_EQ(pixel(x, s.y_to), s.colour) << x << "," << s.y_to;
      }
      for (int y = s.y_from; y <= s.y_to; ++y) {
        EXPECT_EQ(pixel(left, y), s.colour) << left << "," << y;
        EXPECT_EQ(pixel(right, y), s.colour) << right << "," << y;
      }
    }
}

TEST_F(DrawnArt, TheButtonsSitExactlyOnTheirClickRegions) {
  for (const Button button : {kAboutButton, kNewGameButton, kHelpButton, kExitButton}) {
    const Region r = button_region(button);
    // The button's edge is one colour all round, and the pixels just
    // outside the region are not that colour.
    const int edge = pixel(r.x_from, r.y_from);
    std::set<int> face;
    for (int x = r.x_from; x <= r.x_to; ++x)
      for (int y = r.y_from; y <= r.y_to; ++y) {
        const bool on_edge = x == r.x_from || x == r.x_to || y == r.y_from || y == r.y_to;
        if (on_edge)
          EXPECT_EQ(pixel(x, y), edge) << x << "," << y;
        else
          face.insert(pixel(x, y));
      }
    for (int x = r.x_from - 1; x <= r.x_to + 1; ++x) {
      EXPECT_NE(pixel(x, r.y_from - 1), edge) << x << "," << r.y_from - 1;
      EXPECT_NE(pixel(x, r.y_to + 1), edge) << x << "," << r.y_to + 1;
    }
    for (int y = r.y_from; y <= r.y_to; ++y) {
      EXPECT_NE(pixel(r.x_from - 1, y), edge) << r.x_from - 1 << "," << y;
      EXPECT_NE(pixel(r.x_to + 1, y), edge) << r.x_to + 1 << "," << y;
    }
    // A label on a face: more than one colour inside.
    EXPECT_GE(face.size(), 2u) << r.y_from;
  }
}

TEST_F(DrawnArt, TheShakenCupLeavesNoTraceBelowIt) {
  // The shake draws the cup lower and back four times without erasing.
  std::vector<int> screen(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) screen[y * kWidth + x] = pixel(x, y);
  for (int cycle = 0; cycle < 4; ++cycle)
    for (int top : kShakeCycleY)
      for (int y = 0; y < kCupHeight; ++y)
        for (int x = 0; x < kCupWidth; ++x) screen[(top + y) * kWidth + kCupX + x] = cup(x, y);
  for (int y = kCupY + kCupHeight; y < kCupY + kCupHeight + kShakeDeepestY; ++y)
    for (int x = kCupX; x < kCupX + kCupWidth; ++x) EXPECT_EQ(screen[y * kWidth + x], pixel(x, y)) << x << "," << y;
}

TEST_F(DrawnArt, TheGameOverWordsHaveACalmDarkGround) {
  const int left = cell_x(kGameOverWords[0].column), top = cell_y(kGameOverWords[0].row);
  const int ground = pixel(left, top);
  for (const TextAt& word : kGameOverWords)
    for (int y = cell_y(word.row); y < cell_y(word.row) + kCellPx; ++y)
      for (int x = cell_x(word.column); x < cell_x(word.column) + word.width_px(); ++x)
        ASSERT_EQ(pixel(x, y), ground) << x << "," << y;
  EXPECT_GE(contrast(colour(kConsoleColour), colour(ground)), 4.5);
  // After a help page entry 7 shows the help colour.
  EXPECT_GE(contrast(kHelpText, colour(ground)), 3.0);
}

TEST_F(DrawnArt, TheExitPromptHasACalmBandOnTheAboutPanel) {
  const int left = cell_x(kExitPrompt.column) - kPanelX, top = cell_y(kExitPrompt.row) - kPanelY;
  const int band = about(left, top);
  EXPECT_NE(band, 0) << "the panel is drawn transparently";
  for (int y = top; y < top + kCellPx; ++y)
    for (int x = left; x < left + kExitPrompt.width_px(); ++x) ASSERT_EQ(about(x, y), band) << x << "," << y;
  EXPECT_GE(contrast(colour(kConsoleColour), colour(band)), 4.5);
  EXPECT_GE(contrast(kHelpText, colour(band)), 3.0);
}

TEST_F(DrawnArt, ThePlayerCountRegionIsOpaqueAndShowsOnePip) {
  for (int y = kCountRegion.y_from - kPanelY; y <= kCountRegion.y_to - kPanelY; ++y)
    for (int x = kCountRegion.x_from - kPanelX; x <= kCountRegion.x_to - kPanelX; ++x)
      ASSERT_NE(players(x, y), 0) << x << "," << y;
  int differing = 0;
  for (int y = 0; y < kDieHeightPx; ++y)
    for (int x = 0; x < kDieWidthPx; ++x)
      if (die(1, x, y) != 0 && players(kCountDieX - kPanelX + x, kCountDieY - kPanelY + y) != die(1, x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

TEST_F(DrawnArt, ScoreColoursReadOnTheFeltAndStandApart) {
  // Players 1-4, the preview and the current player's outline.
  const int indices[] = {player_colour(1), player_colour(2), player_colour(3),
                         player_colour(4), kPreviewColour,   kHighlightColour};
  const Rgb felt = colour(kEraseColour);
  for (int i : indices) EXPECT_GE(contrast(colour(i), felt), 4.5) << i;
  for (int i : indices)
    for (int j : indices)
      if (i < j) {
        EXPECT_GE(delta_e(colour(i), colour(j)), 25.0) << i << " and " << j;
      }
  // Lightness alone tells the players apart, for those who do not see hue.
  const int players[] = {player_colour(1), player_colour(2), player_colour(3), player_colour(4)};
  for (int i : players)
    for (int j : players)
      if (i < j) {
        EXPECT_GE(std::fabs(lab(colour(i)).l - lab(colour(j)).l), 10.0) << i << " and " << j;
      }
  // Console text and the help pages' text on the erased screen.
  EXPECT_GE(contrast(colour(kConsoleColour), felt), 4.5);
  EXPECT_GE(contrast(kHelpText, felt), 3.0);
  // The highlight stands out from the sheet's own outlines.
  for (int i : {kUpperOutlineColour, kLowerOutlineColour})
    EXPECT_GE(delta_e(colour(kHighlightColour), colour(i)), 25.0) << i;
}

TEST_F(DrawnArt, TheShapesHaveInkWhereTheGameLooks) {
  EXPECT_NE(shp_[0], 0) << "the hand's hot spot, pixel (0, 0)";
  std::set<std::vector<std::uint8_t>> glyphs;
  for (int k = 0; k < 10; ++k) {
    const auto first = shp_.begin() + 28'322 + 64 * k;
    std::vector<std::uint8_t> ink(first, first + 64);
    for (auto& b : ink) b = b != 0;
    EXPECT_GT(std::count(ink.begin(), ink.end(), 1), 6) << k;
    glyphs.insert(ink);
  }
  EXPECT_EQ(glyphs.size(), 10u) << "each digit its own glyph";
}

// Pips are the dark blobs on a face; a face shows as many as its value.
TEST_F(DrawnArt, EachDieFaceShowsItsNumberOfPips) {
  for (int value = 1; value <= 6; ++value) {
    // The face is its most common colour.
    std::vector<int> counts(256, 0);
    for (int i = 0; i < 17 * 14; ++i) ++counts[die(value, i % 17, i / 17)];
    const Rgb face = colour(static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin()));
    std::vector<int> seen(17 * 14, 0);
    int blobs = 0;
    // Inside the bevelled edge of the face.
    for (int y = 2; y < 12; ++y)
      for (int x = 2; x < 15; ++x) {
        const auto is_pip = [&](int px, int py) {
          return px > 1 && py > 1 && px < 15 && py < 12 && contrast(colour(die(value, px, py)), face) > 2.0;
        };
        if (!is_pip(x, y) || seen[y * 17 + x]) continue;
        ++blobs;
        std::vector<std::pair<int, int>> stack{{x, y}};
        seen[y * 17 + x] = 1;
        while (!stack.empty()) {
          auto [cx, cy] = stack.back();
          stack.pop_back();
          for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (is_pip(nx, ny) && !seen[ny * 17 + nx]) {
              seen[ny * 17 + nx] = 1;
              stack.push_back({nx, ny});
            }
          }
        }
      }
    EXPECT_EQ(blobs, value) << "face " << value;
  }
}

// The side picture of the Windows installer's welcome and finish pages, as
// NSIS takes it: a bitmap of 164 x 314 pixels, 24 bits a pixel, no
// compression, drawn in the colours the game's palette shows on screen.
TEST_F(DrawnArt, TheInstallerPictureIsABitmapInTheGamesColours) {
  const std::vector<std::uint8_t> bmp = read_file("art/installer.bmp");
  ASSERT_GE(bmp.size(), 54u) << "art/installer.bmp in the build folder";
  const auto u16 = [&bmp](std::size_t at) { return unsigned(bmp[at]) | unsigned(bmp[at + 1]) << 8; };
  const auto u32 = [&u16](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  constexpr unsigned kBmpWidth = 164, kBmpHeight = 314;
  ASSERT_EQ(bmp[0], 'B');
  ASSERT_EQ(bmp[1], 'M');
  EXPECT_EQ(u32(2), bmp.size()) << "the size in its header";
  EXPECT_EQ(u32(14), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(u32(18), kBmpWidth);
  EXPECT_EQ(u32(22), kBmpHeight) << "rows bottom to top";
  EXPECT_EQ(u16(26), 1u) << "planes";
  EXPECT_EQ(u16(28), 24u) << "bits a pixel";
  EXPECT_EQ(u32(30), 0u) << "no compression";
  const std::size_t pixels = u32(10);
  ASSERT_EQ(bmp.size(), pixels + 3 * kBmpWidth * kBmpHeight) << "rows of 492 bytes, which need no padding";

  std::map<std::array<std::uint8_t, 3>, int> on_screen; // colour: its palette entry
  for (int index = 255; index >= 0; --index) {
    const std::array<std::uint8_t, 3> rgb = {platform::expand_component(vga_[3 * index]),
                                             platform::expand_component(vga_[3 * index + 1]),
                                             platform::expand_component(vga_[3 * index + 2])};
    on_screen[rgb] = index;
  }
  std::map<int, int> counts; // palette entry: pixels
  for (std::size_t at = pixels; at + 2 < bmp.size(); at += 3) {
    const auto found = on_screen.find({bmp[at + 2], bmp[at + 1], bmp[at]});
    ASSERT_NE(found, on_screen.end()) << "a colour outside the game's palette at byte " << at;
    ++counts[found->second];
  }
  // A picture on the table's felt, not one flat colour.
  const auto most =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_EQ(most->first, kEraseColour);
  EXPECT_GE(counts.size(), 12u);
}

} // namespace
