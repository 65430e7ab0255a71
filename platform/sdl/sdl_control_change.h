// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the keyboard (sdl_keyboard.cpp) and the gamepads (sdl_gamepad.cpp)
// hand to the hand (sdl_hand.cpp). Only platform/sdl/ includes this header.
#pragma once

#include <cstdint>

#include "platform/input/pointer_drive.h"

namespace platform::sdl {

// What a key, or a gamepad's button or stick, did to the hand.
struct ControlChange {
  enum class Kind { Press, Release, ReleaseDevice };
  Kind kind = Kind::Press;
  ControlId control;
  ControlAction action;
};
inline constexpr std::uint32_t kKeyboardDevice = 0;

} // namespace platform::sdl
