// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speech: the lines of the game, the answers to the keys that ask, and V,
// handed on to the system's speech (sdl_speech_device.h). Speech starts
// on where the system says a screen reader runs; until it has said, the
// lines wait (a few, the newest), so that the first ones are not lost,
// and go out at the first look after it has said.
#include <deque>

#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/sdl/sdl_speech.h"
#include "platform/sdl/sdl_speech_device.h"
#include "platform/speech/voice.h"

namespace platform::sdl {
namespace {

constexpr std::size_t kMostWaitingLines = 16;

Voice voice;
bool reader_known = false;
std::deque<Line> waiting; // lines said before the system told whether a reader runs
SpeechDiversion diversion = nullptr;

void to_device(const Line& line) {
  if (diversion != nullptr)
    diversion(line.text.c_str(), line.interrupt);
  else
    speak_on_device(line.text.c_str(), line.interrupt);
}

// Once the system has told, speech is on where a reader runs, unless the
// player chose with V; the lines that waited go out if it is.
void learn_reader() {
  if (reader_known) return;
  const std::optional<bool> reader = screen_reader_running();
  if (!reader) return;
  const bool running = *reader;
  reader_known = true;
  if (!voice.chosen()) voice.set_on(running);
  if (voice.on())
    for (const Line& line : waiting) to_device(line);
  waiting.clear();
}

void hand_on(const std::optional<Line>& line) {
  if (line) to_device(*line);
}

} // namespace

bool speech_waiting() { return !waiting.empty(); }

void look_at_speech() {
  if (!waiting.empty()) learn_reader();
}

void divert_speech(SpeechDiversion to) { diversion = to; }

void speech_ask(Ask what) {
  start_speech_device();
  learn_reader();
  if (what == Ask::kSpeechOnOff) {
    waiting.clear(); // the player has chosen
    reader_known = true;
  }
  hand_on(voice.ask(what));
}

void speech_clicked() { voice.clicked(); }

bool keys_card_waiting() { return voice.keys_card_waiting(); }

} // namespace platform::sdl

namespace platform {

void say(const char* text, bool interrupt) {
  using namespace sdl;
  start_speech_device();
  learn_reader();
  if (!reader_known && !voice.chosen()) {
    // Said while the system has not told yet: kept as if speech were on.
    voice.set_on(true);
    const std::optional<Line> line = voice.say(text, interrupt);
    voice.set_on(false);
    if (!line) return;
    if (line->interrupt) waiting.clear();
    if (waiting.size() == kMostWaitingLines) waiting.pop_front();
    waiting.push_back(*line);
    return;
  }
  hand_on(voice.say(text, interrupt));
}

void set_answer(Topic topic, const char* text) { sdl::voice.set_answer(topic, text); }

bool keys_card_asked() { return recorded_card(sdl::voice.take_keys_card()); } // session recorder

} // namespace platform
