// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "palette.h"

#include "layout.h"

namespace art {
namespace {

void ramp(Palette& palette, int first, int count, Rgb dark, Rgb light) {
  for (int i = 0; i < count; ++i) {
    const auto mix = [&](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * i / (count - 1)); };
    palette[first + i] = {mix(dark.r, light.r), mix(dark.g, light.g), mix(dark.b, light.b)};
  }
}

} // namespace

Palette make_palette() {
  using namespace colour;
  Palette p{};
  // Deep baize: dark enough that the help pages' magenta text and every
  // score colour stand out on it.
  p[kFelt] = {1, 8, 5};
  p[kFeltTwin] = p[kFelt];
  p[kFeltShadow] = {0, 4, 3};
  p[kFeltLine] = {4, 14, 10};
  p[kFeltSheen] = {3, 12, 8};

  // The sheet's outlines read on paper and on the dark cells alike.
  p[kUpperOutlineColour] = {16, 28, 46};
  p[kLowerOutlineColour] = {42, 26, 10};
  p[kHighlightColour] = {63, 14, 12};
  p[kConsoleColour] = {52, 50, 44};

  // The players differ in lightness as well as in hue: yellow, sky blue,
  // orange, purple, from light to dark; the preview is neutral white.
  p[player_colour(1)] = {63, 59, 14};
  p[player_colour(2)] = {30, 52, 63};
  p[player_colour(3)] = {63, 33, 4};
  p[player_colour(4)] = {56, 16, 54};
  p[kPreviewColour] = {60, 60, 60};

  ramp(p, kWood, kWoodShades, {12, 6, 3}, {46, 28, 14});
  ramp(p, kPaper, kPaperShades, {40, 36, 28}, {62, 60, 52});
  p[kInk + 0] = {10, 8, 8};
  p[kInk + 1] = {24, 18, 14};
  p[kInk + 2] = {48, 42, 32};
  p[kInk + 3] = {57, 53, 42};
  ramp(p, kBrass, kBrassShades, {18, 12, 3}, {63, 56, 30});
  ramp(p, kLeather, kLeatherShades, {12, 2, 3}, {46, 14, 12});
  ramp(p, kCupLeather, kCupLeatherShades, {6, 2, 1}, {50, 26, 14});
  ramp(p, kIvory, kIvoryShades, {34, 31, 25}, {63, 62, 57});
  p[kPip] = {6, 6, 9};
  p[kPipRed] = {46, 4, 6};
  p[kPipSoft] = {30, 28, 26};
  p[kPipRedSoft] = {54, 30, 28};
  ramp(p, kNavy, kNavyShades, {2, 3, 10}, {16, 22, 40});
  p[kCursorBlack] = {0, 0, 0};
  p[kCursorWhite] = {63, 63, 63};
  p[kCursorGrey] = {42, 42, 46};
  p[kCream] = {60, 56, 44};
  return p;
}

} // namespace art
