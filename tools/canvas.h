// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A rectangle of palette indices to draw into, with the few drawing
// helpers the art is made of. Drawing outside the canvas is ignored.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

class Canvas {
public:
  Canvas(int width_px, int height_px, int fill = 0);

  int width() const { return width_px_; }
  int height() const { return height_px_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  int at(int x, int y) const;
  void set(int x, int y, int colour);
  // Rectangles are given by inclusive corners.
  void fill(int x0, int y0, int x1, int y1, int colour);
  void frame(int x0, int y0, int x1, int y1, int colour);
  // A one-pixel bevel: light on the top and left, dark on the bottom and right.
  void bevel(int x0, int y0, int x1, int y1, int light, int dark);
  // Copies another canvas here; with `transparent`, its 0 pixels are skipped.
  void paste(const Canvas& shape, int x, int y, bool transparent);
  // Replaces one colour by another inside a rectangle.
  void recolour(int x0, int y0, int x1, int y1, int from, int to);

private:
  int width_px_;
  int height_px_;
  std::vector<std::uint8_t> pixels_;
};

// A small, repeatable noise in [0, 1) for grain and texture.
double noise(int x, int y, int seed);

} // namespace art
