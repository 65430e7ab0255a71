// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The gamepads (sdl_gamepad.cpp), through SDL's game controller API. Only
// platform/sdl/ includes this header.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/sdl/sdl_control_change.h"

namespace platform::sdl {

// SDL's game controllers, once: those plugged in now, and later as they come.
void open_gamepads();
// Whether the event is a game controller's; the change it makes to the hand.
bool is_gamepad_event(const SDL_Event& event);
// Whether one is open: SDL reads them only when the events are pumped.
bool gamepads_open();
std::optional<ControlChange> gamepad_control(const SDL_Event& event);

} // namespace platform::sdl
