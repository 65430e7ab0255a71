// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The part of the window's own surface that a presentation on the CPU
// hands to the window system: pure arithmetic, so that the rule that
// decides what the player sees change is tested by itself.
#pragma once

#include "platform/picture/viewport.h"

namespace platform {

struct SurfaceUpdate {
  bool whole_window = false; // the whole surface, bars included
  PixelRect rect;            // else these pixels; none when its height is 0
};

// For an image rectangle on the surface and the output rows first_row to
// last_row of the image that were scaled anew (none when last_row is
// below first_row): the whole window when it was drawn whole (a new size,
// the bars cleared), else exactly those rows across the image's width.
SurfaceUpdate surface_update(const PixelRect& image, int first_row, int last_row, bool whole);

} // namespace platform
