// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A system without speech of its own: nothing is heard, and no screen
// reader is known to run.
#include "platform/sdl/sdl_speech_device.h"

namespace platform::sdl {

void start_speech_device() {}

std::optional<bool> screen_reader_running() { return false; }

void speak_on_device(const char* /*text*/, bool /*interrupt*/) {}

} // namespace platform::sdl
