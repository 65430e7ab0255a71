// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's icon. Only platform/sdl/ includes this header.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The game's die as the window's icon, where the window takes it from the
// program (sdl_icon.cpp).
void set_window_icon(SDL_Window* window);

} // namespace platform::sdl
