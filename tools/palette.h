// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colour table of the picture file: the entries the game draws with
// (layout.h) and the ramps that the art is shaded with.
#pragma once

#include <array>
#include <cstdint>

#include "game/layout.h"

namespace art {

struct Rgb {
  std::uint8_t r, g, b; // six-bit components, 0-63
};

using Palette = std::array<Rgb, 256>;

// Ramps run from dark to light.
namespace colour {
inline constexpr int kFelt = 0;      // the baize; what erasing writes
inline constexpr int kFeltTwin = 16; // the same green, for opaque felt inside transparent shapes
inline constexpr int kFeltShadow = 17;
inline constexpr int kFeltLine = 18; // faint rules on the felt-dark score cells
inline constexpr int kFeltSheen = 19;

inline constexpr int kWood = 32; // 16 shades
inline constexpr int kWoodShades = 16;
inline constexpr int kPaper = 48; // 8 shades
inline constexpr int kPaperShades = 8;
inline constexpr int kInk = 56;                     // 4 shades: ink, faded ink, rule, tint of the total rows
inline constexpr int kBrass = layout::kBrassColour; // 8 shades
inline constexpr int kBrassShades = layout::kBrassShades;
inline constexpr int kLeather = 72; // 8 shades, the buttons
inline constexpr int kLeatherShades = 8;
inline constexpr int kCupLeather = 80; // 12 shades
inline constexpr int kCupLeatherShades = 12;
inline constexpr int kIvory = 96; // 8 shades
inline constexpr int kIvoryShades = 8;
inline constexpr int kPip = 104;
inline constexpr int kPipRed = 105;
inline constexpr int kPipSoft = 106; // the rim of a pip
inline constexpr int kPipRedSoft = 107;
inline constexpr int kNavy = layout::kNavyColour; // 8 shades, the panels and the keys card
inline constexpr int kNavyShades = layout::kNavyShades;
inline constexpr int kCursorBlack = 120;
inline constexpr int kCursorWhite = 121;
inline constexpr int kCursorGrey = 122;
inline constexpr int kCream = 123; // lettering on leather and navy
} // namespace colour

Palette make_palette();

} // namespace art
