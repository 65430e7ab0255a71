// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The system's speech in the browser: the visitor's own screen reader,
// which reads the page's live region (web/speech.js). The region is always
// there, and silent for a sighted visitor, so a screen reader counts as
// running.
#include <emscripten.h>

#include "platform/sdl/sdl_speech_device.h"

namespace platform::sdl {
namespace {

// clang-format off
EM_JS(void, web_say, (const char* text, int interrupt), {
  if (window.vortaneSpeech) window.vortaneSpeech.say(UTF8ToString(text), interrupt !== 0);
});
// clang-format on

} // namespace

void start_speech_device() {}

std::optional<bool> screen_reader_running() { return true; }

void speak_on_device(const char* text, bool interrupt) { web_say(text, interrupt ? 1 : 0); }

} // namespace platform::sdl
