// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's own surface under Wayland, where SDL gives a window none:
// buffers in shared memory (wl_shm) that the CPU scale draws into, sent to
// the compositor with only the rows that changed as damage, as X11's
// shared memory is. Only platform/sdl/ includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/picture/viewport.h"

namespace platform::sdl {

// Whether the window is a Wayland one that the platform now draws itself;
// false on other window systems and in a build without Wayland's client
// library.
bool open_wayland_surface(SDL_Window* window);

// The window's size in pixels.
void wayland_size(int& width_px, int& height_px);

// A buffer of the window's size to draw the next picture into, holding the
// last picture sent (black after a new size). Null when no buffer can be
// had.
struct WaylandFrame {
  std::uint32_t* pixels = nullptr; // 0x00RRGGBB, the window's top-left pixel first
  int pitch_px = 0;
  int width_px = 0, height_px = 0;
};
WaylandFrame begin_wayland_frame();
// Sends the frame begun last to the compositor, with `changed` as its
// damage (the whole window when `whole`).
void end_wayland_frame(const PixelRect& changed, bool whole);

// Whether the compositor has shown the last frame sent (its frame
// callback has come), and whether it has done so since the last ask: a
// frame sent before would be lost beside the last one.
bool wayland_picture_shown(bool& just_now);

void close_wayland_surface();

} // namespace platform::sdl
