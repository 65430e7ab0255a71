// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard (sdl_keyboard.cpp): whether keys can come, and what a key
// does, to the hand or as a question. Only platform/sdl/ includes this
// header.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/sdl/sdl_control_change.h"
#include "platform/speech/voice.h"

namespace platform::sdl {

// Whether keys can come: not under the drivers that draw off screen, unless
// a test that feeds key events itself says so.
bool keyboard_present();
void assume_keyboard(bool present);

// A key going down or up that drives the hand (the arrows, the keypad,
// Space, Return, Escape).
std::optional<ControlChange> key_control(const SDL_Event& event);
// A key going down that asks (D, S, T, K or ?, L, V).
std::optional<Ask> key_question(const SDL_Event& event);

} // namespace platform::sdl
