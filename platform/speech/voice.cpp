// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/voice.h"

#include <cstddef>

namespace platform {
namespace {

const std::string& answer(const std::array<std::string, kTopics>& answers, Topic topic) {
  return answers[static_cast<std::size_t>(topic)];
}

std::optional<Line> line_if(bool on, const std::string& text, bool interrupt) {
  if (!on || text.empty()) return std::nullopt;
  return Line{text, interrupt};
}

} // namespace

std::optional<Line> Voice::say(const char* text, bool interrupt) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  last_ = text;
  return line_if(on_, last_, interrupt);
}

std::optional<Line> Voice::ask(Ask what) {
  switch (what) {
  case Ask::kDice: return say(answer(answers_, Topic::kDice).c_str(), true);
  case Ask::kColumn: return say(answer(answers_, Topic::kColumn).c_str(), true);
  case Ask::kTotals: return say(answer(answers_, Topic::kTotals).c_str(), true);
  case Ask::kKeys: keys_card_ = true; return say(answer(answers_, Topic::kKeys).c_str(), true);
  case Ask::kLastLine: return line_if(on_, last_, true);
  case Ask::kSpeechOnOff: {
    chosen_ = true;
    const std::string& words = answer(answers_, on_ ? Topic::kSpeechOff : Topic::kSpeechOn);
    on_ = !on_;
    return line_if(true, words, true);
  }
  }
  return std::nullopt;
}

void Voice::set_answer(Topic topic, const char* text) {
  answers_[static_cast<std::size_t>(topic)] = text != nullptr ? text : "";
}

bool Voice::take_keys_card() {
  const bool asked = keys_card_;
  keys_card_ = false;
  return asked;
}

} // namespace platform
