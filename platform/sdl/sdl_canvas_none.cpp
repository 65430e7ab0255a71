// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// No page's canvas outside the browser.
#include "platform/sdl/sdl_canvas.h"

namespace platform::sdl {

bool page_canvas() { return false; }

void canvas_size(int& width_px, int& height_px) { width_px = height_px = 0; }

void draw_on_canvas(const std::uint32_t*, const PixelRect&, int, int, bool) {}

} // namespace platform::sdl
