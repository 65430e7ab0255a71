// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own speech, that the lines of the game are handed on to
// (sdl_speech.cpp keeps what is said and when speech is on). One file a
// system, the build takes one; none of these calls ever waits for the
// speech or its server: what may take time runs on a thread of its own.
#pragma once

#include <optional>

namespace platform::sdl {

// Starts the system's speech, once; later calls do nothing.
void start_speech_device();

// Whether the system says that a screen reader runs; nothing until it has
// said (asking may take a while).
std::optional<bool> screen_reader_running();

// Hands one line on; an interrupting one first stops what is being said.
void speak_on_device(const char* text, bool interrupt);

} // namespace platform::sdl
