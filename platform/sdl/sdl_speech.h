// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speech (sdl_speech.cpp): the answers to the keys that ask, the keys card
// asked for, the lines that wait until the system tells whether a screen
// reader runs, and the tests' diversion of the lines. Only platform/sdl/
// includes this header.
#pragma once

#include <cstdint>

#include "platform/sdl/sdl_clock.h"
#include "platform/speech/voice.h"

namespace platform::sdl {

// A key asked: the answer, the last line again, or speech on or off.
void speech_ask(Ask what);
// A click: a keys card asked for before it is not wanted.
void speech_clicked();
// K asked for the keys card and the program has not yet taken it: the
// click wait's next pass must run to show it.
bool keys_card_waiting();
// Whether lines wait for the system to tell whether a screen reader runs;
// the waits look at every pump (look_at_speech), and often while some do,
// so that they go out as soon as it has told.
bool speech_waiting();
void look_at_speech();
inline constexpr std::uint64_t kSpeechLookNs = 10 * kNsPerMs;
// For the tests: the lines go here instead of to the system's speech.
using SpeechDiversion = void (*)(const char* text, bool interrupt);
void divert_speech(SpeechDiversion to);

} // namespace platform::sdl
