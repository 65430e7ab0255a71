// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's canvas, the browser's way to the screen (sdl_present.cpp
// scales the picture for it): sdl_canvas_web.cpp in the browser; elsewhere
// there is none (sdl_canvas_none.cpp). The build takes one.
#pragma once

#include <cstdint>

#include "platform/picture/viewport.h"

namespace platform::sdl {

// Whether the program draws into a page's canvas.
bool page_canvas();
// The canvas's size in pixels (0 x 0 where there is none).
void canvas_size(int& width_px, int& height_px);
// Draws rows first_row to last_row of the scaled image (rect's size, in
// the canvas's byte order, red first) into the canvas at rect, after
// blacking the whole canvas when whole is set.
void draw_on_canvas(const std::uint32_t* image, const PixelRect& rect, int first_row, int last_row, bool whole);

} // namespace platform::sdl
