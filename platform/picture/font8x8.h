// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The console font: one 8 x 8 glyph for each printable ASCII character,
// written as rows of pixels ('#' ink, '.' background) that one can read.
#pragma once

#include <cstdint>

namespace platform {

struct Glyph8x8 {
  std::uint8_t rows[8]; // bit 7 is the leftmost pixel
};

// A glyph from its eight rows of eight pixels, top row first, a space
// between rows: "..##.... .####... ...".
constexpr Glyph8x8 glyph(const char (&rows)[8 * 9]) {
  Glyph8x8 g{};
  for (int row = 0; row < 8; ++row)
    for (int i = 0; i < 8; ++i)
      g.rows[row] = static_cast<std::uint8_t>((g.rows[row] << 1) | (rows[row * 9 + i] == '#' ? 1 : 0));
  return g;
}

inline constexpr char kFontFirst = ' ';
inline constexpr char kFontLast = '~';
inline constexpr int kFontGlyphs = kFontLast - kFontFirst + 1;

extern const Glyph8x8 kFont8x8[kFontGlyphs];

// The glyph of a character; anything outside printable ASCII is blank.
inline const Glyph8x8& font_glyph(char c) {
  static constexpr Glyph8x8 kBlank{};
  if (c < kFontFirst || c > kFontLast) return kBlank;
  return kFont8x8[c - kFontFirst];
}

} // namespace platform
