// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's canvas, drawn through its 2D context, only the band that
// changed.
#include <emscripten.h>

#include "platform/sdl/sdl_canvas.h"

namespace platform::sdl {

bool page_canvas() { return true; }

void canvas_size(int& width_px, int& height_px) {
  width_px = EM_ASM_INT({ return Module['canvas'].width; });
  height_px = EM_ASM_INT({ return Module['canvas'].height; });
}

void draw_on_canvas(const std::uint32_t* image, const PixelRect& rect, int first_row, int last_row, bool whole) {
  // clang-format off
  EM_ASM({
    var canvas = Module['canvas'];
    if (!Module['vortaneContext'] || Module['vortaneCanvas'] !== canvas) {
      Module['vortaneContext'] = canvas.getContext('2d', {alpha: false});
      Module['vortaneCanvas'] = canvas;
    }
    var context = Module['vortaneContext'];
    if ($0) {
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
    var rows = $6 - $5 + 1;
    if (rows <= 0 || $3 <= 0) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, $7 + $5 * $3 * 4, rows * $3 * 4);
    context.putImageData(new ImageData(pixels, $3, rows), $1, $2 + $5);
  }, whole, rect.x_px, rect.y_px, rect.width_px, rect.height_px, first_row, last_row, image);
  // clang-format on
}

} // namespace platform::sdl
