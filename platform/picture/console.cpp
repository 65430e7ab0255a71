// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstring>

#include "platform/common.h"
#include "platform/picture/font8x8.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr int kCellPx = 8;
constexpr int kTabColumns = 8;

void draw_glyph(std::uint8_t* framebuffer, const ConsoleCursor& cursor, char c) {
  const Glyph8x8& glyph = font_glyph(c);
  std::uint8_t* cell = framebuffer + (cursor.row - 1) * kCellPx * kScreenWidthPx + (cursor.column - 1) * kCellPx;
  for (int y = 0; y < kCellPx; ++y)
    for (int x = 0; x < kCellPx; ++x)
      if (glyph.rows[y] & (0x80 >> x)) cell[y * kScreenWidthPx + x] = kConsoleColour;
}

void new_line(std::uint8_t* framebuffer, ConsoleCursor& cursor) {
  cursor.column = 1;
  if (++cursor.row <= kConsoleRows) return;
  const int line_bytes = kCellPx * kScreenWidthPx;
  std::memmove(framebuffer, framebuffer + line_bytes, kScreenBytes - line_bytes);
  std::memset(framebuffer + kScreenBytes - line_bytes, 0, line_bytes);
  cursor.row = kConsoleRows;
}

void advance(std::uint8_t* framebuffer, ConsoleCursor& cursor) {
  if (++cursor.column > kConsoleColumns) new_line(framebuffer, cursor);
}

} // namespace

void console_draw(std::uint8_t* framebuffer, ConsoleCursor& cursor, const char* text) {
  for (; *text != '\0'; ++text) {
    switch (*text) {
    case '\n': new_line(framebuffer, cursor); break;
    case '\r': cursor.column = 1; break;
    case '\t':
      do advance(framebuffer, cursor);
      while (cursor.column % kTabColumns != 1 && cursor.column != 1);
      break;
    default: draw_glyph(framebuffer, cursor, *text); advance(framebuffer, cursor);
    }
  }
}

} // namespace platform
