// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/viewport.h"

#include <algorithm>

#include "platform/platform.h"

namespace platform {
namespace {

int ceil_div(int a, int b) { return (a + b - 1) / b; }

// The output pixel under the centre of a window point, as a coordinate in
// output pixels (the centre keeps HiDPI points from leaning left or up).
double output_coordinate(int point, int window_size_pt, int output_size_px) {
  if (window_size_pt <= 0) return 0.0;
  return (point + 0.5) * output_size_px / window_size_pt;
}

int clamp_to_units(double offset_px, int rect_size_px, int units) {
  if (rect_size_px <= 0) return 0;
  const double unit = offset_px * units / rect_size_px;
  if (unit < 0.0) return 0;
  return std::min(static_cast<int>(unit), units - 1);
}

} // namespace

PixelRect image_rect(int output_width_px, int output_height_px) {
  PixelRect rect;
  if (output_width_px <= 0 || output_height_px <= 0) return rect;
  if (output_width_px * kAspectHeight <= output_height_px * kAspectWidth) {
    rect.width_px = output_width_px;
    rect.height_px = output_width_px * kAspectHeight / kAspectWidth;
  } else {
    rect.height_px = output_height_px;
    rect.width_px = output_height_px * kAspectWidth / kAspectHeight;
  }
  rect.x_px = (output_width_px - rect.width_px) / 2;
  rect.y_px = (output_height_px - rect.height_px) / 2;
  return rect;
}

Prescale prescale_for(const PixelRect& image, int max_texture_px) {
  const int max_x = std::max(1, max_texture_px / kScreenWidthPx);
  const int max_y = std::max(1, max_texture_px / kScreenHeightPx);
  return {std::clamp(ceil_div(image.width_px, kScreenWidthPx), 1, max_x),
          std::clamp(ceil_div(image.height_px, kScreenHeightPx), 1, max_y)};
}

DriverPoint driver_point(const Viewport& viewport, int window_x_pt, int window_y_pt) {
  const PixelRect rect = image_rect(viewport.output_width_px, viewport.output_height_px);
  const double x_px = output_coordinate(window_x_pt, viewport.window_width_pt, viewport.output_width_px);
  const double y_px = output_coordinate(window_y_pt, viewport.window_height_pt, viewport.output_height_px);
  return {static_cast<std::uint16_t>(clamp_to_units(x_px - rect.x_px, rect.width_px, kMouseDriverWidth)),
          static_cast<std::uint16_t>(clamp_to_units(y_px - rect.y_px, rect.height_px, kScreenHeightPx))};
}

bool over_image(const Viewport& viewport, int window_x_pt, int window_y_pt) {
  const PixelRect rect = image_rect(viewport.output_width_px, viewport.output_height_px);
  const double x_px = output_coordinate(window_x_pt, viewport.window_width_pt, viewport.output_width_px);
  const double y_px = output_coordinate(window_y_pt, viewport.window_height_pt, viewport.output_height_px);
  return x_px >= rect.x_px && x_px < rect.x_px + rect.width_px && y_px >= rect.y_px &&
         y_px < rect.y_px + rect.height_px;
}

} // namespace platform
