// The console font: one 8 x 8 glyph for each printable ASCII character,
// written as rows of pixels ('#' ink, '.' background) that one can read.
#pragma once

#include <cstdint>

namespace platform {

struct Glyph8x8 {
  std::uint8_t rows[8]; // bit 7 is the leftmost pixel
};

constexpr std::uint8_t glyph_row(const char (&row)[9]) {
  std::uint8_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = static_cast<std::uint8_t>((bits << 1) | (row[i] == '#' ? 1 : 0));
  return bits;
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
