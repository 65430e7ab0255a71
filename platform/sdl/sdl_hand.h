// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hand without a mouse (sdl_hand.cpp). Only platform/sdl/ includes this
// header.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {
class MouseInput;
}

namespace platform::sdl {

// Keys, gamepads and a finger on a touch screen drive the mouse driver's
// pointer and buttons, through the same rules as the mouse's own.
// Takes an event that drives the hand; true when nothing else is to see it
// (a gamepad's, a finger's, and the mouse events SDL makes of touches).
bool drive_hand_event(const SDL_Event& event, MouseInput& input);
// Moves the pointer as far as held directions have carried it by now, and
// presses the right button for a finger held long enough: at every read.
void drive_hand(MouseInput& input, std::uint64_t now_ns);
// The buttons that keys, gamepads and a finger hold down.
std::uint16_t hand_buttons();
// When a finger held still becomes the right button, news for a wait that
// sleeps until news (0: none). Held directions need no wake: the hand is
// where it is at each read.
std::uint64_t hand_wake_ns();
// Whether held directions are moving the hand.
bool hand_moving();
// Only fingers on a screen are the hand's (a touchpad's belong to the
// mouse); a test that makes up its own fingers says they are.
void assume_direct_touch(bool direct);

} // namespace platform::sdl
