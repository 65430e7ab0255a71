// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "layout.h"
#include "lettering.h"
#include "palette.h"

namespace art {
namespace {

using namespace colour;

Canvas from_rows(const std::array<std::string_view, 16>& rows, int width_px) {
  Canvas shape(width_px, static_cast<int>(rows.size()));
  for (int y = 0; y < shape.height(); ++y)
    for (int x = 0; x < width_px; ++x) {
      switch (rows[y][x]) {
      case 'B': shape.set(x, y, kCursorBlack); break;
      case 'W': shape.set(x, y, kCursorWhite); break;
      case 'G': shape.set(x, y, kCursorGrey); break;
      default: break;
      }
    }
  return shape;
}

// Pip centres on a die face: columns 4, 8, 12 and rows 2.5, 6.5, 10.5 of
// the 17 x 14 face, each pip three columns and two rows.
constexpr int kPipColumn[3] = {3, 7, 11};
constexpr int kPipRow[3] = {2, 6, 10};

struct Pip {
  int column, row; // 0-2 on the 3 x 3 grid
};

// As on real dice: two and three run corner to corner, six in two columns.
constexpr std::array<std::array<Pip, 6>, 7> kPipLayout = {{
    {},
    {{{1, 1}}},
    {{{2, 0}, {0, 2}}},
    {{{2, 0}, {1, 1}, {0, 2}}},
    {{{0, 0}, {2, 0}, {0, 2}, {2, 2}}},
    {{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}},
    {{{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}},
}};

void draw_pip(Canvas& die, int column, int row) {
  const int x = kPipColumn[column];
  const int y = kPipRow[row];
  die.fill(x, y, x + 2, y + 1, kPip);
  // Soft corners on the top row round the pip a little.
  die.set(x, y, kPipSoft);
  die.set(x + 2, y, kPipSoft);
  die.set(x + 1, y + 2, kIvory + 3); // the hollow's lower lip
}

void draw_big_red_pip(Canvas& die) {
  die.fill(6, 5, 10, 8, kPipRed);
  for (int x : {6, 10}) {
    die.set(x, 5, kPipRedSoft);
    die.set(x, 8, kPipRedSoft);
  }
  die.fill(7, 9, 9, 9, kIvory + 3);
}

// The panels' brass frame around a navy field, shaded top to bottom.
void draw_panel_frame(Canvas& panel) {
  const int r = panel.width() - 1;
  const int b = panel.height() - 1;
  for (int y = kPanelRimPx; y <= b - kPanelRimPx; ++y)
    for (int x = kPanelRimPx; x <= r - kPanelRimPx; ++x) panel.set(x, y, panel_field_colour(x, y, b));
  for (int i = 0; i < kPanelRimPx; ++i)
    panel.bevel(i, i, r - i, b - i, kPanelRims[static_cast<std::size_t>(i)].light,
                kPanelRims[static_cast<std::size_t>(i)].dark);
}

// A die on a panel: its felt corners become the opaque felt twin, or they
// would let the picture under the transparent panel show through.
void paste_die_opaque(Canvas& panel, const Canvas& die, int x, int y, int corner_colour) {
  Canvas copy = die;
  copy.recolour(0, 0, copy.width() - 1, copy.height() - 1, kFelt, corner_colour);
  panel.paste(copy, x, y, false);
}

// A key as a small cap of brass with its letter, 9 x 11, top left at (x, y).
void draw_key_cap(Canvas& panel, int x, int y, std::string_view letter) {
  constexpr int kCapWidthPx = 9, kCapHeightPx = 11;
  panel.fill(x + 1, y + 1, x + kCapWidthPx - 2, y + kCapHeightPx - 2, kNavy + 1);
  panel.bevel(x, y, x + kCapWidthPx - 1, y + kCapHeightPx - 1, kBrass + 7, kBrass + 3);
  draw_small_text_centred(panel, x + kCapWidthPx / 2 + 1, y + 2, letter, kCream);
}

// The line a new player reads first: how to play, and the key that lists
// the keys, as a cap with its word beside it; centred on centre_x.
void draw_play_and_keys(Canvas& panel, int centre_x, int y) {
  constexpr std::string_view kPlay = "CLICK TO PLAY", kKeys = "KEYS";
  constexpr int kGapPx = 10, kCapPx = 9, kCapGapPx = 3;
  const int width = small_text_width(kPlay) + kGapPx + kCapPx + kCapGapPx + small_text_width(kKeys);
  int x = centre_x - width / 2;
  x += draw_small_text(panel, x, y, kPlay, kBrass + 6) + kGapPx;
  draw_key_cap(panel, x, y - 2, "K");
  draw_small_text(panel, x + kCapPx + kCapGapPx, y, kKeys, kCream);
}

RowColour gold_rows(int height_px) {
  return [height_px](int row) { return kBrass + 7 - (row * 4) / height_px; };
}

RowColour flat(int colour) {
  return [colour](int) { return colour; };
}

} // namespace

Canvas make_hand() {
  // A pointing hand: the index finger runs down the left edge, and the top
  // left pixel of its tip, pixel (0, 0), is the point that clicks.
  return from_rows({"BBBB............", "BWWB............", "BWGB............", "BWGB............", "BWGBBBB.........",
                    "BWGBWGBBBB......", "BWGBWGBWGBBB....", "BWWBWGBWGBWGB...", "BWWWWWWWGBWGB...", "BWWWWWWWWWWGB...",
                    "BWWWWWWWWWWGB...", ".BWWWWWWWWWGB...", ".BWWWWWWWWGB....", "..BWWWWWWWGB....", "..BWWWWWWWGB....",
                    "..BBBBBBBBBB...."},
                   kHandPx);
}

Canvas make_die(int value) {
  Canvas die(kDieWidthPx, kDieHeightPx, kIvory + 5);
  const int r = kDieWidthPx - 1;
  const int b = kDieHeightPx - 1;
  die.bevel(0, 0, r, b, kIvory + 7, kIvory + 1);
  die.fill(r - 1, 1, r - 1, b - 1, kIvory + 3);
  die.fill(1, b - 1, r - 1, b - 1, kIvory + 3);
  die.fill(1, 1, r - 2, 1, kIvory + 6);
  // Rounded corners let the felt show.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{r, 0}, std::pair{0, b}, std::pair{r, b}}) die.set(x, y, kFelt);
  die.set(1, 1, kIvory + 6);
  die.set(r - 1, b - 1, kIvory + 2);
  if (value == 1) {
    draw_big_red_pip(die);
    return die;
  }
  for (int i = 0; i < value; ++i) draw_pip(die, kPipLayout[value][i].column, kPipLayout[value][i].row);
  return die;
}

Canvas make_cup() {
  // A leather cup lying on its side, its brass-rimmed mouth to the left,
  // towards the dice. The bottom rows are plain felt: the shake leaves
  // them behind below the cup.
  Canvas cup(kCupWidthPx, kCupHeightPx, kFelt);
  constexpr double kAxisY = 15.5;
  constexpr double kRadiusY = 13.5;
  constexpr double kMouthX = 7.5, kMouthRadiusX = 6.0;
  constexpr double kBaseX = 39.5, kBaseRadiusX = 2.5;
  // The shadow on the felt first, under the body.
  for (int x = 3; x < kCupWidthPx - 1; ++x) {
    cup.set(x, 29, kFeltShadow);
    if (x > 6 && x < kCupWidthPx - 4) cup.set(x, 30, kFeltShadow);
  }
  for (int y = 0; y < kCupHeightPx - kCupPlainBaseRows; ++y) {
    const double t = (y - kAxisY) / kRadiusY;
    if (std::fabs(t) > 1.0) continue;
    const double s = std::sqrt(1.0 - t * t);
    const double left = kMouthX - kMouthRadiusX * s;
    const double right = kBaseX + kBaseRadiusX * s;
    // Light from above: brightest a third of the way down the barrel.
    const double light = std::cos((t + 0.35) * 1.25);
    const int body_shade =
        std::clamp(static_cast<int>(std::lround(light * (kCupLeatherShades - 1))), 1, kCupLeatherShades - 1);
    for (int x = 0; x < kCupWidthPx; ++x) {
      const double px = x + 0.5;
      if (px < left || px > right) continue;
      const double mouth = (px - kMouthX) / kMouthRadiusX;
      const double in_mouth = mouth * mouth + t * t;
      // Grained leather: a shade up or down here and there.
      const double grain = noise(x, y, 21);
      const int shade = std::clamp(body_shade + (grain < 0.12 ? -1 : grain > 0.9 ? 1 : 0), 1, kCupLeatherShades - 1);
      int c = kCupLeather + shade;
      if (in_mouth < 1.0) {
        // The opening: the rim, then the dark inside lit at its far wall.
        if (in_mouth > 0.62)
          c = kBrass + std::clamp(static_cast<int>(std::lround(light * 7)), 2, 7);
        else
          c = kCupLeather + (mouth > 0.2 && t < 0.2 ? 2 : 0);
      } else {
        // Two brass hoops around the barrel and the base's brass edge.
        for (double hoop : {22.0, 32.0}) {
          const double hx = hoop + 2.0 * s;
          if (px > hx - 1.0 && px < hx + 1.0) c = kBrass + std::clamp(static_cast<int>(std::lround(light * 7)), 1, 7);
        }
        if (px > right - 1.5) c = kBrass + std::clamp(static_cast<int>(std::lround(light * 5)), 0, 5);
      }
      cup.set(x, y, c);
    }
  }
  return cup;
}

Canvas make_about_panel() {
  Canvas panel(kPanelWidthPx, kPanelHeightPx);
  draw_panel_frame(panel);
  const int centre = kPanelWidthPx / 2;
  // The name, in gold over a shadow, between two dice.
  const int title_x = centre - console_text_width("VORTANE", 2) / 2;
  draw_console_text(panel, title_x + 1, 7, "VORTANE", flat(kNavy + 0), 2);
  draw_console_text(panel, title_x, 6, "VORTANE", gold_rows(16), 2);
  paste_die_opaque(panel, make_die(5), 14, 7, kNavy + 3);
  paste_die_opaque(panel, make_die(6), kPanelWidthPx - 14 - kDieWidthPx, 7, kNavy + 3);
  draw_small_text_centred(panel, centre, 25, "FIVE DICE FOR ONE TO FOUR PLAYERS", kCream);
  // The calm band where the exit panel writes its prompt in console text.
  panel.bevel(kExitTextX - 2, kExitTextY - 2, kExitTextX + kExitTextWidthPx + 1, kExitTextY + kExitTextHeightPx + 1,
              kNavy + 0, kNavy + 6);
  panel.fill(kExitTextX - 1, kExitTextY - 1, kExitTextX + kExitTextWidthPx, kExitTextY + kExitTextHeightPx, kNavy + 0);
  draw_play_and_keys(panel, centre, 50);
  return panel;
}

Canvas make_players_panel() {
  Canvas panel(kPanelWidthPx, kPanelHeightPx);
  draw_panel_frame(panel);
  const int centre = kPanelWidthPx / 2;
  const int title_x = centre - console_text_width("NUMBER OF PLAYERS") / 2;
  draw_console_text(panel, title_x + 1, 7, "NUMBER OF PLAYERS", flat(kNavy + 0));
  draw_console_text(panel, title_x, 6, "NUMBER OF PLAYERS", gold_rows(8));
  draw_small_text_centred(panel, centre, 18, "CLICK THE DIE TO CHANGE", kCream);
  // The count region: a bright brass box lined with felt, the die inside,
  // arrows pointing at it from both sides.
  panel.frame(kCountLeftX - 2, kCountTopY - 2, kCountRightX + 2, kCountBottomY + 2, kBrass + 2);
  panel.bevel(kCountLeftX - 1, kCountTopY - 1, kCountRightX + 1, kCountBottomY + 1, kBrass + 3, kBrass + 7);
  panel.bevel(kCountLeftX, kCountTopY, kCountRightX, kCountBottomY, kBrass + 7, kBrass + 4);
  panel.fill(kCountLeftX + 1, kCountTopY + 1, kCountRightX - 1, kCountBottomY - 1, kFeltTwin);
  paste_die_opaque(panel, make_die(1), kCountDieInPanelX, kCountDieInPanelY, kFeltTwin);
  const int mid_y = (kCountTopY + kCountBottomY) / 2;
  for (int i = 0; i < 5; ++i) {
    panel.fill(kCountLeftX - 5 - i, mid_y - i, kCountLeftX - 5 - i, mid_y + 1 + i, kBrass + 6 - i / 2);
    panel.fill(kCountRightX + 5 + i, mid_y - i, kCountRightX + 5 + i, mid_y + 1 + i, kBrass + 6 - i / 2);
  }
  draw_small_text_centred(panel, centre, 51, "CLICK OUTSIDE TO CLOSE", kBrass + 6);
  return panel;
}

std::array<Canvas, 10> make_digits() {
  // Upright digits with two-pixel stems; columns 0 and 7 stay blank so that
  // the three digits of a score keep apart.
  static constexpr std::array<std::array<std::string_view, 8>, 10> kRows = {{
      {"..####..", ".##..##.", ".##.###.", ".###.##.", ".##..##.", ".##..##.", "..####..", "........"},
      {"...##...", "..###...", "...##...", "...##...", "...##...", "...##...", "..####..", "........"},
      {"..####..", ".##..##.", ".....##.", "....##..", "...##...", "..##....", ".######.", "........"},
      {"..####..", ".##..##.", ".....##.", "...###..", ".....##.", ".##..##.", "..####..", "........"},
      {"....##..", "...###..", "..####..", ".##.##..", ".######.", "....##..", "....##..", "........"},
      {".######.", ".##.....", ".#####..", ".....##.", ".....##.", ".##..##.", "..####..", "........"},
      {"...###..", "..##....", ".##.....", ".#####..", ".##..##.", ".##..##.", "..####..", "........"},
      {".######.", ".....##.", "....##..", "...##...", "...##...", "..##....", "..##....", "........"},
      {"..####..", ".##..##.", ".##..##.", "..####..", ".##..##.", ".##..##.", "..####..", "........"},
      {"..####..", ".##..##.", ".##..##.", "..#####.", ".....##.", "....##..", "..###...", "........"},
  }};
  std::array<Canvas, 10> digits{Canvas(8, 8), Canvas(8, 8), Canvas(8, 8), Canvas(8, 8), Canvas(8, 8),
                                Canvas(8, 8), Canvas(8, 8), Canvas(8, 8), Canvas(8, 8), Canvas(8, 8)};
  for (int k = 0; k < 10; ++k)
    for (int y = 0; y < kGlyphPx; ++y)
      for (int x = 0; x < kGlyphPx; ++x)
        if (kRows[k][y][x] == '#') digits[k].set(x, y, kCursorWhite);
  return digits;
}

Canvas make_icon(int size_px) {
  // A die showing five, in ivory with round pips, on a clear ground; drawn
  // at 64 x 64 and in proportion at any other size.
  const double s = size_px / 64.0;
  Canvas icon(size_px, size_px);
  const double half = 28.0 * s, corner = 9.0 * s, centre = (size_px - 1) / 2.0;
  const double rim = std::max(3.0 * s, 1.0);
  for (int y = 0; y < size_px; ++y)
    for (int x = 0; x < size_px; ++x) {
      const double dx = std::fabs(x - centre), dy = std::fabs(y - centre);
      const double qx = std::max(dx - (half - corner), 0.0), qy = std::max(dy - (half - corner), 0.0);
      if (std::hypot(qx, qy) > corner) continue;
      // Lit from the top left: the shade falls towards the bottom right.
      const double lit = ((centre - x) + (centre - y)) / (2 * half);
      const double edge = half - std::max(dx, dy);
      int shade = 5 + static_cast<int>(std::round(lit * 2.0));
      if (edge < rim) shade += (x + y < 2 * centre) ? 1 : -3;
      icon.set(x, y, kIvory + std::clamp(shade, 0, kIvoryShades - 1));
    }
  const double pip_offset = 15.0 * s, pip_radius = 5.5 * s, pip_ring = std::max(1.2 * s, 0.6);
  const std::pair<double, double> pips[] = {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
  for (auto [px, py] : pips) {
    const double cx = centre + px * pip_offset, cy = centre + py * pip_offset;
    for (int y = 0; y < size_px; ++y)
      for (int x = 0; x < size_px; ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (d <= pip_radius) icon.set(x, y, d > pip_radius - pip_ring ? kPipSoft : (px == 0 ? kPipRed : kPip));
      }
  }
  return icon;
}

Shapes make_shapes() {
  return {make_hand(),
          make_about_panel(),
          make_players_panel(),
          make_cup(),
          {make_die(1), make_die(2), make_die(3), make_die(4), make_die(5), make_die(6)},
          make_digits()};
}

} // namespace art
