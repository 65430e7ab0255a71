// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Puts the machine and the program's modules back to how a fresh process
// finds them, so that each test runs the program as if it had just started.
#pragma once

#include "game/state.h"
#include "mouse/mouse.h"
#include "platform/headless/headless.h"

namespace testing_support {

inline void ResetProgram(const headless::Config& config = {}) {
  headless::reset(config);
  game::ResetModule();
  mouse::MOUSE_EVENT_BUFFER = {};
  mouse::MOUSE_HANDLE = mouse::kClosedHandle;
}

} // namespace testing_support
