// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What each implementation of the platform does before a contract test,
// and how a test plays the person at the machine and reads the program's
// time on it: platform_contract_headless.cpp or platform_contract_sdl.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/speech/voice.h"

namespace contract {

// The platform as a program finds it when it starts.
void FreshPlatform();

// The mouse at a screen pixel with these buttons (platform::kButton*)
// down, from now on: what the next reads of the driver find. Needs the
// graphics mode and a reset driver.
void PutMouse(int col, int row, std::uint16_t buttons);

// One key pressed while the next key wait waits. Needs the graphics mode.
void PressKeyDuringNextKeyWait();

// The program's own time, which the waits move on, in nanoseconds.
std::uint64_t ProgramTimeNs();

// Whether the speaker has sounded since the program started.
bool SpeakerSounded();

// From now on the lines for the system's speech are kept for the test (a
// test never speaks through the machine's own speech); the lines kept, in
// order.
void KeepSpeech();
std::vector<platform::Line> SpokenSoFar();

// A key that asks (V or L) pressed: the program has seen it by the end of
// its next read of the mouse. Needs the graphics mode and a reset driver.
void PressAskingKey(platform::Ask what);

} // namespace contract
