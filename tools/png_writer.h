// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PNG images of the art, for people to look at (the game reads none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace art {

struct RgbaImage {
  int width_px = 0;
  int height_px = 0;
  std::vector<std::uint8_t> rgba; // four bytes a pixel, row by row
};

// The canvas in the colours of the palette, each pixel scale x scale.
RgbaImage to_image(const Canvas& canvas, const Palette& palette, int scale = 1);

// Writes the image; false (with a message on standard error) on failure.
bool write_png(const std::string& path, const RgbaImage& image);

} // namespace art
