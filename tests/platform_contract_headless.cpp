// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <deque>

#include "platform/headless/headless.h"
#include "tests/platform_contract.h"

namespace contract {
namespace {

// The script of the driver's reads runs dry at every read: each read then
// finds the mouse in the next state the test put it in, or as it was.
std::deque<platform::MouseDriverState> next_states;

void feed_the_read() {
  if (headless::steps_left() > 0) return;
  if (next_states.empty()) {
    headless::idle_reads(1);
    return;
  }
  headless::read_gives(next_states.front());
  next_states.pop_front();
}

} // namespace

void FreshPlatform() {
  headless::reset();
  next_states.clear();
  headless::on_every_read(feed_the_read);
}

void PutMouse(int col, int row, std::uint16_t buttons) {
  next_states.push_back({buttons, static_cast<std::uint16_t>(col * 2), static_cast<std::uint16_t>(row)});
}

void PressKeyDuringNextKeyWait() { headless::key_press(); }

std::uint64_t ProgramTimeNs() { return headless::now_us() * 1000; }

bool SpeakerSounded() { return !headless::tones().empty(); }

void KeepSpeech() {} // the headless platform only ever keeps them

std::vector<platform::Line> SpokenSoFar() {
  std::vector<platform::Line> lines;
  for (const headless::Said& said : headless::said()) lines.push_back({said.text, said.interrupt});
  return lines;
}

void PressAskingKey(platform::Ask what) { headless::ask(what); }

} // namespace contract
