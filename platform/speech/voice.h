// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What both implementations of the seam keep of speech (platform.h, say):
// whether it is on, the last line, the answers the program handed over,
// and the keys card asked for. Pure: lines come in and the lines to hand
// on to the system's speech go out; each implementation sends them where
// its system speaks.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform {

// What a key that asks wants: the program's answers (D, S, T, K), the last
// line again (L), speech turned on or off (V).
enum class Ask : std::uint8_t { kDice, kColumn, kTotals, kKeys, kLastLine, kSpeechOnOff };

struct Line {
  std::string text;
  bool interrupt = false;
  bool operator==(const Line&) const = default;
};

class Voice {
public:
  Voice() = default;
  explicit Voice(bool on) : on_(on) {}

  // A line of the program: the line to speak, or nothing while speech is
  // off or the text is empty. The last line is kept either way.
  std::optional<Line> say(const char* text, bool interrupt);
  // A key that asks: the line to speak (an answer interrupts what is being
  // said), or nothing. V speaks its words as it turns speech on, and as it
  // turns it off, the last thing heard.
  std::optional<Line> ask(Ask what);

  void set_answer(Topic topic, const char* text);
  // Whether K asked for the card since the last call and no click came
  // since; clears it.
  bool take_keys_card();
  // A click: a card asked for before it is no longer wanted.
  void clicked() { keys_card_ = false; }
  // Whether a card asked for waits to be taken.
  bool keys_card_waiting() const { return keys_card_; }

  bool on() const { return on_; }
  void set_on(bool on) { on_ = on; }
  // Whether the player has turned speech on or off with V (the system's
  // screen reader then no longer decides).
  bool chosen() const { return chosen_; }

private:
  bool on_ = false;
  bool chosen_ = false;
  bool keys_card_ = false;
  std::string last_;
  std::array<std::string, kTopics> answers_{};
};

} // namespace platform
