// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include <cstdint>

namespace art {

Canvas::Canvas(int width_px, int height_px, int fill)
    : width_px_(width_px), height_px_(height_px),
      pixels_(static_cast<std::size_t>(width_px * height_px), static_cast<std::uint8_t>(fill)) {}

int Canvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_px_ || y >= height_px_) return 0;
  return pixels_[static_cast<std::size_t>(y * width_px_ + x)];
}

void Canvas::set(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= width_px_ || y >= height_px_) return;
  pixels_[static_cast<std::size_t>(y * width_px_ + x)] = static_cast<std::uint8_t>(colour);
}

void Canvas::fill(int x0, int y0, int x1, int y1, int colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) set(x, y, colour);
}

void Canvas::frame(int x0, int y0, int x1, int y1, int colour) { bevel(x0, y0, x1, y1, colour, colour); }

void Canvas::bevel(int x0, int y0, int x1, int y1, int light, int dark) {
  for (int x = x0; x <= x1; ++x) {
    set(x, y0, light);
    set(x, y1, dark);
  }
  for (int y = y0; y <= y1; ++y) {
    set(x0, y, light);
    set(x1, y, dark);
  }
}

void Canvas::paste(const Canvas& shape, int x, int y, bool transparent) {
  for (int row = 0; row < shape.height(); ++row)
    for (int col = 0; col < shape.width(); ++col) {
      const int c = shape.at(col, row);
      if (transparent && c == 0) continue;
      set(x + col, y + row, c);
    }
}

void Canvas::recolour(int x0, int y0, int x1, int y1, int from, int to) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (at(x, y) == from) set(x, y, to);
}

double noise(int x, int y, int seed) {
  // A 32-bit integer hash: the same picture on every run and every machine.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

} // namespace art
