// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/surface_update.h"

namespace platform {

SurfaceUpdate surface_update(const PixelRect& image, int first_row, int last_row, bool whole) {
  SurfaceUpdate update;
  if (whole) {
    update.whole_window = true;
    return update;
  }
  if (last_row < first_row) return update;
  update.rect = {image.x_px, image.y_px + first_row, image.width_px, last_row - first_row + 1};
  return update;
}

} // namespace platform
