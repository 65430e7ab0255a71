// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one rectangle walk behind every rectangle operation of the graphics
// module, clipped once to the screen so that nothing outside the
// framebuffer is ever touched.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/graphics.h"
#include "platform/platform.h"

namespace graphics::detail {

// Calls op(screen_byte, memory_index) for every pixel of the rectangle that
// lies on the screen; memory_index is the pixel's place in a width x height
// shape, so clipping never shifts the layout.
template <class PixelOp>
void walk_rect(int x, int y, int width, int height, PixelOp op) {
  if (width <= 0 || height <= 0) return;
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  const int right = std::min(x + width, platform::kScreenWidthPx);
  const int bottom = std::min(y + height, platform::kScreenHeightPx);
  for (int row = top; row < bottom; ++row) {
    std::uint8_t* screen_row = VgaScreen + row * platform::kScreenWidthPx;
    const int memory_row = (row - y) * width - x;
    for (int col = left; col < right; ++col) op(screen_row[col], memory_row + col);
  }
}

} // namespace graphics::detail
