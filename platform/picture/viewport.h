// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the 320 x 200 image sits on a window, and the way back from a point
// of the window to the mouse driver's space. Pure arithmetic, no SDL, so
// that the mapping the player's hand depends on can be tested by itself.
#pragma once

#include <cstdint>

namespace platform {

// The image keeps the shape of the CRT it was drawn for: 4:3, each pixel
// 1.2 times as tall as it is wide.
inline constexpr int kAspectWidth = 4;
inline constexpr int kAspectHeight = 3;

struct PixelRect {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;
};

// The window as SDL describes it: its size in points (the unit of mouse
// positions) and the size of what the renderer draws, in real pixels.
// The two differ on HiDPI displays.
struct Viewport {
  int window_width_pt = 0;
  int window_height_pt = 0;
  int output_width_px = 0;
  int output_height_px = 0;
};

// The largest 4:3 rectangle inside the output, centred.
PixelRect image_rect(int output_width_px, int output_height_px);

// The whole-number factors of the nearest-neighbour prescale: the smallest
// multiples of 320 x 200 that cover the image rectangle (so the final
// smooth scale only shrinks, and every row comes out equally tall), each
// kept within the largest texture the renderer takes.
struct Prescale {
  int x_factor = 1;
  int y_factor = 1;
};
Prescale prescale_for(const PixelRect& image, int max_texture_px);

struct DriverPoint {
  std::uint16_t x = 0; // 0-639, two units per screen pixel
  std::uint16_t y = 0; // 0-199
};

// Where a point of the window lands in the driver's space, through the
// image rectangle; a point outside it lands on the nearest edge pixel.
DriverPoint driver_point(const Viewport& viewport, int window_x_pt, int window_y_pt);

// Whether a point of the window lies over the image.
bool over_image(const Viewport& viewport, int window_x_pt, int window_y_pt);

} // namespace platform
