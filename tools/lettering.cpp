// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lettering.h"

#include <array>
#include <string_view>

#include "platform/picture/font8x8.h"

namespace art {
namespace {

// Each letter is seven rows of equal width, '#' ink.
struct SmallGlyph {
  char character;
  std::array<std::string_view, kSmallFontHeightPx> rows;
};

constexpr SmallGlyph kSmallFont[] = {
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
    {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
    {'B', {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."}},
    {'C', {".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."}},
    {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
    {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
    {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
    {'G', {".##.", "#..#", "#...", "#.##", "#..#", "#..#", ".###"}},
    {'H', {"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..##", "...#", "...#", "...#", "#..#", "#..#", ".##."}},
    {'K', {"#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"}},
    {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"}},
    {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."}},
    {'Q', {".##.", "#..#", "#..#", "#..#", "#.##", "#..#", ".##."}},
    {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"}},
    {'S', {".##.", "#..#", "#...", ".##.", "...#", "#..#", ".##."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"####", "...#", "..#.", ".##.", ".#..", "#...", "####"}},
    {'0', {".##.", "#..#", "#.##", "#..#", "##.#", "#..#", ".##."}},
    {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'2', {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}},
    {'3', {"###.", "...#", "...#", ".##.", "...#", "...#", "###."}},
    {'4', {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."}},
    {'5', {"####", "#...", "###.", "...#", "...#", "#..#", ".##."}},
    {'6', {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}},
    {'7', {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."}},
    {'8', {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}},
    {'9', {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."}},
    {'-', {"...", "...", "...", "###", "...", "...", "..."}},
    {'.', {".", ".", ".", ".", ".", ".", "#"}},
    {',', {"..", "..", "..", "..", "..", ".#", "#."}},
    {'!', {"#", "#", "#", "#", "#", ".", "#"}},
};

const SmallGlyph* find_small(char c) {
  for (const SmallGlyph& glyph : kSmallFont)
    if (glyph.character == c) return &glyph;
  return &kSmallFont[0];
}

} // namespace

int small_text_width(std::string_view text) {
  int width = 0;
  for (char c : text) width += static_cast<int>(find_small(c)->rows[0].size()) + 1;
  return text.empty() ? 0 : width - 1;
}

int draw_small_text(Canvas& canvas, int x, int y, std::string_view text, int colour) {
  const int start_x = x;
  for (char c : text) {
    const SmallGlyph& glyph = *find_small(c);
    const int width = static_cast<int>(glyph.rows[0].size());
    for (int row = 0; row < kSmallFontHeightPx; ++row)
      for (int col = 0; col < width; ++col)
        if (glyph.rows[row][col] == '#') canvas.set(x + col, y + row, colour);
    x += width + 1;
  }
  return x - start_x - 1;
}

void draw_small_text_centred(Canvas& canvas, int centre_x, int y, std::string_view text, int colour) {
  draw_small_text(canvas, centre_x - small_text_width(text) / 2, y, text, colour);
}

int console_text_width(std::string_view text, int scale) { return static_cast<int>(text.size()) * 8 * scale; }

void draw_console_text(Canvas& canvas, int x, int y, std::string_view text, const RowColour& colour, int scale) {
  for (char c : text) {
    const platform::Glyph8x8& glyph = platform::font_glyph(c);
    for (int row = 0; row < 8 * scale; ++row)
      for (int col = 0; col < 8 * scale; ++col)
        if (glyph.rows[row / scale] & (0x80 >> (col / scale))) canvas.set(x + col, y + row, colour(row));
    x += 8 * scale;
  }
}

} // namespace art
