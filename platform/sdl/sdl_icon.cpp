// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window's icon: the die that the art tool draws for the desktop and
// the Windows build, compiled in. Windows takes it from the executable
// and the page has none, so only the other systems set it.
#include <cstdint>

#include "platform/sdl/sdl_icon.h"

namespace platform::sdl {

// The bytes are drawn by the build (art/window_icon.inc); a look at the
// sources without a build (the lint's) finds none.
#if defined(VORTANE_WINDOW_ICON) && __has_include("window_icon.inc")
namespace {

constexpr int kIconPx = 64;
constexpr std::uint8_t kIcon[] = {
#include "window_icon.inc"
};
static_assert(sizeof kIcon == kIconPx * kIconPx * 4);

} // namespace

void set_window_icon(SDL_Window* window) {
  // Red, green, blue and alpha in this order in memory, whatever the
  // machine's byte order.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(kIcon), kIconPx, kIconPx, 32,
                                                         kIconPx * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return; // a window without an icon, then
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
#else
void set_window_icon(SDL_Window*) {}
#endif

} // namespace platform::sdl
