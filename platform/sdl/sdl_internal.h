// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the parts of the SDL platform share: the clock, the window and its
// presentation, the speaker, and the event pump. Only platform/sdl/
// includes this header.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/input/pointer_drive.h"
#include "platform/picture/colour.h"
#include "platform/picture/viewport.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_gamepad.h"
#include "platform/sdl/sdl_hand.h"
#include "platform/sdl/sdl_icon.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_present.h"
#include "platform/sdl/sdl_video.h"
#include "platform/speech/voice.h"

namespace platform::sdl {

// ---- Speech (sdl_speech.cpp) ------------------------------------------------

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

// ---- Events and time (sdl_platform.cpp) -------------------------------

// The program's speaker started (sounding) or stopped a tone at at_ns.
void note_speaker(bool sounding, std::uint64_t at_ns);
// Whether a pass of a mouse poll loop begun now would repeat the last one.
bool passes_would_repeat(std::uint64_t now_ns);
// Once the window is up: no mouse capture where the window system has one
// of its own.
void no_capture_on_x11();

} // namespace platform::sdl
