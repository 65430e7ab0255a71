// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The digit font of the score sheet: opaque 8 x 8 cells in one colour.
#include "graphics/graphics.h"
#include "graphics/rect_walk.h"

namespace graphics {

namespace {
constexpr int kCellPx = 8;
constexpr int kGlyphBytes = kCellPx * kCellPx;
} // namespace

std::uint8_t* Numbers;

// A space, and any character that has no glyph, is an empty cell: nothing
// outside the ten glyphs is ever read.
void showchar(char character, std::int16_t x, std::int16_t y, std::uint8_t color) {
  const bool digit = character >= '0' && character <= '9';
  const std::uint8_t* glyph = digit ? Numbers + (character - '0') * kGlyphBytes : nullptr;
  detail::walk_rect(x, y, kCellPx, kCellPx, [glyph, color](std::uint8_t& screen, int i) {
    screen = glyph != nullptr && glyph[i] != 0 ? color : 0;
  });
}

void showstring(const unsigned char* string, std::int16_t x, std::int16_t y, std::uint8_t color) {
  for (int newx = x; *string != '\0'; ++string, newx += kCellPx)
    showchar(static_cast<char>(*string), static_cast<std::int16_t>(newx), y, color);
}

} // namespace graphics
