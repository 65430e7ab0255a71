// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "installer_art.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "layout.h"
#include "lettering.h"
#include "palette.h"
#include "picture.h"
#include "shapes.h"

namespace art {
namespace {

using namespace colour;

constexpr int kWidthPx = kInstallerPictureWidthPx;
constexpr int kHeightPx = kInstallerPictureHeightPx;

// The rack's wood across the top, its lit edge below, and its shade on the felt.
constexpr int kWoodBottomY = 31;
// The name plate on the wood.
constexpr int kPlateTopY = 8;
constexpr int kPlateBottomY = 21;
// The cup lies below the wood, its mouth to the left, where the dice went.
constexpr int kCupAtX = 33;
constexpr int kCupAtY = 40;
struct Place {
  int x, y;
};
constexpr Place kThrownDice[] = {{8, 66}, {30, 82}, {6, 94}, {52, 98}, {26, 110}};
// A strip of the score sheet: the VORTANE row, and player 1's box in it,
// outlined as the current player's.
constexpr int kSlipLeftX = 3;
constexpr int kSlipRightX = 78;
constexpr int kSlipTopY = 131;
constexpr int kSlipBottomY = 150;
constexpr int kBoxLeftX = 44;

void draw_plate(Canvas& c) {
  const int width = console_text_width("VORTANE");
  const int left = (kWidthPx - width) / 2 - 5, right = (kWidthPx + width) / 2 + 4;
  c.fill(left, kPlateTopY, right, kPlateBottomY, kBrass + 5);
  c.bevel(left, kPlateTopY, right, kPlateBottomY, kBrass + 7, kBrass + 1);
  for (int x : {left + 2, right - 2}) // two screws hold it
    for (int y : {kPlateTopY + 2, kPlateBottomY - 2}) c.set(x, y, kBrass + 2);
  const int text_x = (kWidthPx - width) / 2;
  draw_console_text(c, text_x + 1, kPlateTopY + 4, "VORTANE", [](int) { return kBrass + 3; });
  draw_console_text(c, text_x, kPlateTopY + 3, "VORTANE", [](int) { return kInk + 0; });
}

void draw_wood_band(Canvas& c) {
  draw_wood(c, 0, 0, kWidthPx - 1, kWoodBottomY);
  c.fill(0, kWoodBottomY - 1, kWidthPx - 1, kWoodBottomY - 1, kWood + 12);
  c.fill(0, kWoodBottomY, kWidthPx - 1, kWoodBottomY, kWood + 15);
  c.fill(0, kWoodBottomY + 1, kWidthPx - 1, kWoodBottomY + 2, kFeltShadow);
  draw_plate(c);
}

void draw_slip(Canvas& c, const Shapes& shapes) {
  for (int y = kSlipTopY; y <= kSlipBottomY; ++y)
    for (int x = kSlipLeftX; x <= kSlipRightX; ++x) {
      const double n = noise(x, y, 5);
      c.set(x, y, kPaper + (n < 0.12 ? 5 : n > 0.94 ? 7 : 6));
    }
  c.fill(kSlipLeftX, kSlipTopY, kSlipRightX, kSlipTopY, kPaper + 7);
  c.fill(kSlipRightX + 1, kSlipTopY + 2, kSlipRightX + 2, kSlipBottomY + 1, kFeltShadow);
  c.fill(kSlipLeftX + 2, kSlipBottomY + 1, kSlipRightX + 2, kSlipBottomY + 1, kFeltShadow);
  // The row's title as the sheet writes it, and its box.
  const int row_y = kSlipTopY + 6;
  draw_small_text(c, kSlipLeftX + 4, row_y, "VORTANE", kInk + 0);
  const int box_right = kBoxLeftX + kColumnWidthPx;
  c.fill(kBoxLeftX, row_y - 3, box_right, row_y + kRowHeightPx + 2, kFelt);
  c.frame(kBoxLeftX, row_y - 3, box_right, row_y + kRowHeightPx + 2, kHighlightColour);
  // "50" in player 1's colour, in the sheet's three digit cells.
  const int first_digit_x = kBoxLeftX + digits_left_x(1) - column_left_x(1);
  for (auto [cell, digit] : {std::pair{1, 5}, std::pair{2, 0}}) {
    Canvas glyph = shapes.digits[static_cast<std::size_t>(digit)];
    glyph.recolour(0, 0, kGlyphPx - 1, kGlyphPx - 1, kCursorWhite, player_colour(1));
    c.paste(glyph, first_digit_x + kGlyphPx * cell, row_y, true);
  }
}

void put16(std::vector<std::uint8_t>& bytes, unsigned value) {
  bytes.insert(bytes.end(), {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}
void put32(std::vector<std::uint8_t>& bytes, unsigned value) {
  put16(bytes, value & 0xFFFFu);
  put16(bytes, value >> 16);
}

} // namespace

Canvas make_installer_picture() {
  const Shapes shapes = make_shapes();
  Canvas c(kWidthPx, kHeightPx, kFelt);
  draw_wood_band(c);
  c.paste(shapes.cup, kCupAtX, kCupAtY, true);
  for (const Place& at : kThrownDice) {
    c.fill(at.x + 1, at.y + 1, at.x + kDieWidthPx, at.y + kDieHeightPx, kFeltShadow);
    c.paste(shapes.dice[5], at.x, at.y, true);
  }
  draw_slip(c, shapes);
  return c;
}

bool write_bmp(const std::string& path, const RgbaImage& image) {
  constexpr unsigned kHeaderBytes = 14 + 40;
  const unsigned row_bytes = (3u * static_cast<unsigned>(image.width_px) + 3u) & ~3u;
  const unsigned pixel_bytes = row_bytes * static_cast<unsigned>(image.height_px);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kHeaderBytes + pixel_bytes);
  // The file header, then BITMAPINFOHEADER: 24 bits a pixel, no compression,
  // 72 dots an inch.
  bytes.insert(bytes.end(), {'B', 'M'});
  put32(bytes, kHeaderBytes + pixel_bytes);
  put32(bytes, 0);
  put32(bytes, kHeaderBytes);
  put32(bytes, 40);
  put32(bytes, static_cast<unsigned>(image.width_px));
  put32(bytes, static_cast<unsigned>(image.height_px));
  put16(bytes, 1);
  put16(bytes, 24);
  put32(bytes, 0);
  put32(bytes, pixel_bytes);
  put32(bytes, 2835);
  put32(bytes, 2835);
  put32(bytes, 0);
  put32(bytes, 0);
  for (int y = image.height_px - 1; y >= 0; --y) {
    const std::size_t row = bytes.size();
    for (int x = 0; x < image.width_px; ++x) {
      const std::uint8_t* rgba = &image.rgba[4 * (static_cast<std::size_t>(y) * image.width_px + x)];
      bytes.insert(bytes.end(), {rgba[2], rgba[1], rgba[0]});
    }
    bytes.resize(row + row_bytes, 0);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file == nullptr || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "vortane-art: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

} // namespace art
