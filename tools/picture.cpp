// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "layout.h"
#include "lettering.h"
#include "palette.h"
#include "shapes.h"

namespace art {
namespace {

using namespace colour;

// The score sheet: paper lying on the felt, left of the rack.
constexpr int kSheetLeftX = 4;
constexpr int kSheetRightX = 237;
constexpr int kSheetTopY = 29;
constexpr int kTitleTextX = 9;

// The wooden rack of the buttons.
constexpr int kRackLeftX = 244;
constexpr int kRackTopY = 46;
constexpr int kScrewInsetPx = 5; // brass screws at the rack's corners
// The name plate between the rack's top edge and the first button.
constexpr int kPlateTopY = 49;
constexpr int kPlateBottomY = 58;

constexpr bool is_automatic_row(int row) { return row == 6 || row == 7 || row == 15 || row == 16; }

constexpr std::array<std::string_view, 4> kButtonLabels = {"ABOUT", "NEW GAME", "HELP", "EXIT"};

void draw_rack(Canvas& c) {
  draw_wood(c, kRackLeftX, kRackTopY, kScreenWidthPx - 1, kScreenHeightPx - 1);
  // Its raised edge catches the light; the felt beside it lies in its shade.
  c.fill(kRackLeftX, kRackTopY, kScreenWidthPx - 1, kRackTopY, kWood + 15);
  c.fill(kRackLeftX, kRackTopY, kRackLeftX, kScreenHeightPx - 1, kWood + 15);
  c.fill(kRackLeftX + 1, kRackTopY + 1, kScreenWidthPx - 1, kRackTopY + 1, kWood + 12);
  c.fill(kRackLeftX + 1, kRackTopY + 1, kRackLeftX + 1, kScreenHeightPx - 1, kWood + 12);
  c.fill(kRackLeftX - 2, kRackTopY + 2, kRackLeftX - 1, kScreenHeightPx - 1, kFeltShadow);
  constexpr int kScrewLeftX = kRackLeftX + kScrewInsetPx, kScrewRightX = kScreenWidthPx - 1 - kScrewInsetPx;
  constexpr int kScrewTopY = kRackTopY + kScrewInsetPx, kScrewBottomY = kScreenHeightPx - 1 - kScrewInsetPx;
  for (auto [x, y] : {std::pair{kScrewLeftX, kScrewTopY}, std::pair{kScrewRightX, kScrewTopY},
                      std::pair{kScrewLeftX, kScrewBottomY}, std::pair{kScrewRightX, kScrewBottomY}}) {
    c.fill(x - 1, y - 1, x + 1, y + 1, kBrass + 4);
    c.set(x - 1, y - 1, kBrass + 7);
    c.set(x + 1, y + 1, kBrass + 1);
    c.fill(x - 1, y, x + 1, y, kBrass + 2); // the slot of the screw
  }
  // The name plate above the buttons.
  const int plate_centre = (kButtonLeftX + kButtonRightX) / 2;
  const int half = small_text_width("VORTANE") / 2 + 4;
  c.fill(plate_centre - half, kPlateTopY, plate_centre + half, kPlateBottomY, kBrass + 5);
  c.bevel(plate_centre - half, kPlateTopY, plate_centre + half, kPlateBottomY, kBrass + 7, kBrass + 1);
  draw_small_text_centred(c, plate_centre + 1, kPlateTopY + 2, "VORTANE", kBrass + 3);
  draw_small_text_centred(c, plate_centre, kPlateTopY + 2, "VORTANE", kInk + 0);
}

void draw_buttons(Canvas& c) {
  for (std::size_t i = 0; i < kButtonTopY.size(); ++i) {
    const int top = kButtonTopY[i];
    const int bottom = top + kButtonHeightPx - 1;
    // A shadow on the wood to the right and below sets the button off.
    c.fill(kButtonLeftX + 1, bottom + 1, kButtonRightX + 1, bottom + 1, kWood + 0);
    c.fill(kButtonRightX + 1, top + 1, kButtonRightX + 1, bottom + 1, kWood + 0);
    for (int y = top + 2; y <= bottom - 2; ++y)
      c.fill(kButtonLeftX + 2, y, kButtonRightX - 2, y, kLeather + 5 - (y - top) / 4);
    c.frame(kButtonLeftX, top, kButtonRightX, bottom, kLeather + 0);
    c.bevel(kButtonLeftX + 1, top + 1, kButtonRightX - 1, bottom - 1, kLeather + 7, kLeather + 2);
    const int centre = (kButtonLeftX + kButtonRightX + 1) / 2;
    draw_small_text_centred(c, centre + 1, top + 4, kButtonLabels[i], kLeather + 1);
    draw_small_text_centred(c, centre, top + 3, kButtonLabels[i], kCream);
  }
}

void draw_game_over_plaque(Canvas& c) {
  // A felt-lined recess where "GAME" and "OVER" appear in console text.
  const int x0 = kGameOverX - 6, x1 = kGameOverX + kGameOverWidthPx + 5;
  const int y0 = kGameOverY - 4, y1 = kGameOverY + kGameOverHeightPx + 3;
  c.frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, kBrass + 6);
  c.bevel(x0, y0, x1, y1, kBrass + 1, kBrass + 6);
  c.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, kFelt);
  c.fill(x0 + 1, y0 + 1, x1 - 1, y0 + 1, kFeltShadow);
  c.fill(x0 + 1, y0 + 1, x0 + 1, y1 - 1, kFeltShadow);
}

void draw_paper(Canvas& c) {
  for (int y = kSheetTopY; y < kScreenHeightPx; ++y)
    for (int x = kSheetLeftX; x <= kSheetRightX; ++x) {
      const double n = noise(x, y, 5);
      c.set(x, y, kPaper + (n < 0.12 ? 5 : n > 0.94 ? 7 : 6));
    }
  c.fill(kSheetLeftX, kSheetTopY, kSheetRightX, kSheetTopY, kPaper + 7);
  c.fill(kSheetLeftX, kSheetTopY, kSheetLeftX, kScreenHeightPx - 1, kPaper + 7);
  c.fill(kSheetRightX, kSheetTopY, kSheetRightX, kScreenHeightPx - 1, kPaper + 3);
  c.fill(kSheetRightX + 1, kSheetTopY + 2, kSheetRightX + 2, kScreenHeightPx - 1, kFeltShadow);
}

void draw_titles(Canvas& c) {
  const int right = column_left_x(1);
  draw_small_text(c, kTitleTextX, kSheetTopY + 1, "SCORE CARD", kInk + 1);
  for (int row = 0; row < kSheetRows; ++row) {
    const int y = kRowY[row];
    if (is_automatic_row(row)) c.fill(kSheetLeftX + 2, y, right - 1, y + kRowHeightPx - 1, kInk + 3);
    draw_small_text(c, kTitleTextX, y, kRowTitles[row], is_automatic_row(row) ? kInk + 1 : kInk + 0);
    // Rules between the rows, in the section's outline where it closes.
    if (row != 0 && row != 8) c.fill(kSheetLeftX + 2, y - 1, right - 1, y - 1, kInk + 2);
  }
  c.frame(kSheetLeftX + 1, kUpperTopY, right, kUpperBottomY, kUpperOutlineColour);
  c.frame(kSheetLeftX + 1, kLowerTopY, right, kLowerBottomY, kLowerOutlineColour);
}

void draw_columns(Canvas& c) {
  for (int p = 1; p <= kPlayers; ++p) {
    const int left = column_left_x(p);
    const int right = left + kColumnWidthPx;
    // A coloured tab names the player and shows the colour of the scores.
    c.fill(left + 3, kSheetTopY, right - 3, kUpperTopY - 1, player_colour(p));
    c.fill(left + 3, kSheetTopY, right - 3, kSheetTopY, kInk + 3);
    const char label[] = {'P', static_cast<char>('0' + p), '\0'};
    draw_small_text_centred(c, (left + right + 1) / 2, kSheetTopY + 1, label, kInk + 0);
    c.fill(left + 1, kUpperTopY + 1, right - 1, kUpperBottomY - 1, kFelt);
    c.fill(left + 1, kLowerTopY + 1, right - 1, kLowerBottomY - 1, kFelt);
    for (int row = 0; row + 1 < kSheetRows; ++row) {
      if (row == 7) continue; // the upper section ends here
      const int y = kRowY[row] + kRowHeightPx;
      c.fill(left + 1, y, right - 1, y, kFeltLine);
    }
  }
  for (int p = 1; p <= kPlayers; ++p) {
    const int left = column_left_x(p);
    c.frame(left, kUpperTopY, left + kColumnWidthPx, kUpperBottomY, kUpperOutlineColour);
    c.frame(left, kLowerTopY, left + kColumnWidthPx, kLowerBottomY, kLowerOutlineColour);
  }
}

} // namespace

void draw_wood(Canvas& c, int x0, int y0, int x1, int y1) {
  // Planks of 22 rows, each with its own tone, and grain lines that run
  // along the plank and wander a little.
  constexpr int kPlankRows = 22;
  for (int y = y0; y <= y1; ++y) {
    const int plank = (y - y0) / kPlankRows;
    const double tone = 0.42 + 0.2 * noise(plank, 7, 3);
    for (int x = x0; x <= x1; ++x) {
      const double wander = 2.2 * std::sin(x * 0.045 + plank * 1.7) + 1.1 * std::sin(x * 0.13 + plank);
      const double grain = std::sin((y + wander) * 1.4 + plank * 3.0);
      double v = tone + 0.1 * grain + 0.06 * (noise(x / 5, y, 11) - 0.5);
      if (grain > 0.8) v -= 0.1; // the darker late wood of each ring
      const int in_plank = (y - y0) % kPlankRows;
      if (in_plank == 0) v = 0.1; // the joint between planks
      if (in_plank == 1) v += 0.12;
      c.set(x, y, kWood + std::clamp(static_cast<int>(v * kWoodShades), 1, kWoodShades - 3));
    }
  }
}

Canvas make_picture() {
  Canvas picture(kScreenWidthPx, kScreenHeightPx, kFelt);
  draw_paper(picture);
  draw_titles(picture);
  draw_columns(picture);
  draw_rack(picture);
  draw_buttons(picture);
  draw_game_over_plaque(picture);
  picture.paste(make_cup(), kCupX, kCupY, false);
  return picture;
}

} // namespace art
