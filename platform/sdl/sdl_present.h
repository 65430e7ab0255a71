// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ways a settled picture reaches the screen (sdl_present.cpp): the
// window's own surface, Wayland's, SDL's renderer or the page's canvas,
// chosen before the window is made. Only platform/sdl/ includes this
// header.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform::sdl {

enum class Backend { Renderer, WindowSurface, WaylandSurface, BrowserCanvas };
// Chosen before the window is made.
Backend choose_backend();
bool open_presenter(SDL_Window* window, Backend backend);
// Whether the picture's colours are to be red first in memory (0xAABBGGRR).
bool colours_red_first();
void output_size(int& width_px, int& height_px);
// Shows the picture (320 x 200 colours); only source rows first_source to
// last_source changed, unless `whole`.
void present_picture(const std::uint32_t* picture, int first_source, int last_source, bool whole);
// How many output pixels present_picture would draw for those rows.
std::uint64_t presentation_pixels(int first_source, int last_source, bool whole);
void renderer_reset();
// Whether the display has shown the last picture presented, where it says
// so (a Wayland compositor's frame callback; elsewhere always), and
// whether it said so since the last ask.
bool last_picture_shown(bool& just_now);
const char* presenter_name();
void close_presenter();

} // namespace platform::sdl
