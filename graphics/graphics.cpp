// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "graphics/graphics.h"

#include <cstring>

#include "graphics/rect_walk.h"
#include "platform/platform.h"
#include "platform/status_wait.h"

namespace graphics {

using detail::walk_rect;

std::uint8_t* const VgaScreen = platform::framebuffer();
std::uint8_t oldmode;
std::uint8_t* ScrnBufr;

// ---- Video mode, colour table, status wait ----------------------------------

void startgraph() {
  oldmode = platform::video_mode();
  platform::set_video_mode(platform::kGraphicsMode);
}

void endgraph() { platform::set_video_mode(oldmode); }

void newpalette(const std::uint8_t* pal) { platform::load_palette(pal); }

void setpalcolor(std::int16_t number, const std::uint8_t* newcolor) {
  platform::set_palette_entry(number & 0xFF, newcolor);
}

void getpalcolor(std::int16_t number, std::uint8_t* savecolor) {
  platform::get_palette_entry(number & 0xFF, savecolor);
}

// Ends at the start of the next blanking interval, never inside the one
// that was under way when it was called.
void vblank() { platform::wait_for_blanking_start(); }

// ---- Blits -----------------------------------------------------------------

void CopyPic(const std::uint8_t* srcscreen) { std::memcpy(VgaScreen, srcscreen, platform::kScreenBytes); }

void showshapeT(const std::uint8_t* shape, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
  walk_rect(x, y, width, height, [shape](std::uint8_t& screen, int i) {
    if (shape[i] != 0) screen = shape[i];
  });
}

void showshapeR(const std::uint8_t* shape, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
  walk_rect(x, y, width, height, [shape](std::uint8_t& screen, int i) { screen = shape[i]; });
}

void eraseshape(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
  walk_rect(x, y, width, height, [](std::uint8_t& screen, int) { screen = 0; });
}

void saveshape(std::uint8_t* buffer, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
  walk_rect(x, y, width, height, [buffer](std::uint8_t& screen, int i) { buffer[i] = screen; });
}

void restoreshape(const std::uint8_t* buffer, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
  showshapeR(buffer, x, y, width, height);
}

void writepixel(std::int16_t x, std::int16_t y, std::uint8_t color) {
  if (x < 0 || x >= platform::kScreenWidthPx || y < 0 || y >= platform::kScreenHeightPx) return;
  VgaScreen[y * platform::kScreenWidthPx + x] = color;
}

void frame(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint8_t color) {
  for (int x = x1; x <= x2; ++x) writepixel(static_cast<std::int16_t>(x), y1, color);
  for (int x = x1; x <= x2; ++x) writepixel(static_cast<std::int16_t>(x), y2, color);
  for (int y = y1; y <= y2; ++y) writepixel(x1, static_cast<std::int16_t>(y), color);
  for (int y = y1; y <= y2; ++y) writepixel(x2, static_cast<std::int16_t>(y), color);
}

void SaveScrn() { std::memcpy(ScrnBufr, VgaScreen, platform::kScreenBytes); }

void RestScrn() { CopyPic(ScrnBufr); }

} // namespace graphics
