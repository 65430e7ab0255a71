// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A program on the SDL platform that speaks as its arguments say, through
// the system's own speech, for the tests that listen to what arrives there
// (speech_test.sh, the Windows build's under Wine). Each argument is a step:
//   v             V pressed: speech on (or off), saying "Speech on." ("Speech off.")
//   say:TEXT      a line;  stop:TEXT  an interrupting line
//   lines:N:WORD  N lines "WORD 1." to "WORD N.", at once
//   paced:N:WORD  N lines, a wait of 10 ms after each
//   wait:MS       a wait
//   hold:FILE     waits until FILE exists (a minute at most)
// At the end it prints "done: K waits behind" and ends with 0: K counts the
// paced waits that began behind the program's schedule, which a line that
// made the program wait would put it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

namespace {

int waits_behind = 0;

void press_v() {
  sdl_testing::assume_keyboard(true); // the off-screen driver has no keyboard of its own
  sdl_testing::inject_key_event(sdl_testing::Key::V, true);
  sdl_testing::inject_key_event(sdl_testing::Key::V, false);
  platform::delay_ms(20);
  platform::mouse_state();
}

void paced(int count, const std::string& word) {
  std::uint64_t last_end = 0;
  for (int i = 1; i <= count; ++i) {
    platform::say((word + " " + std::to_string(i) + ".").c_str());
    if (i > 1 && sdl_testing::timeline_ns() != last_end) ++waits_behind;
    platform::delay_ms(10);
    last_end = sdl_testing::timeline_ns();
  }
}

void hold(const std::string& file) {
  for (int waited_ms = 0; waited_ms < 60'000 && !std::filesystem::exists(file); waited_ms += 20) platform::delay_ms(20);
}

bool step(const std::string& arg) {
  const std::size_t colon = arg.find(':');
  const std::string what = arg.substr(0, colon);
  const std::string rest = colon == std::string::npos ? "" : arg.substr(colon + 1);
  const std::size_t second = rest.find(':');
  const int count = std::atoi(rest.c_str());
  const std::string word = second == std::string::npos ? "Line" : rest.substr(second + 1);
  if (what == "v") {
    press_v();
  } else if (what == "say" || what == "stop") {
    platform::say(rest.c_str(), what == "stop");
  } else if (what == "lines") {
    for (int i = 1; i <= count; ++i) platform::say((word + " " + std::to_string(i) + ".").c_str());
  } else if (what == "paced") {
    paced(count, word);
  } else if (what == "wait") {
    platform::delay_ms(static_cast<unsigned>(count));
  } else if (what == "hold") {
    hold(rest);
  } else {
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  platform::set_video_mode(platform::kGraphicsMode);
  platform::mouse_reset();
  platform::set_answer(platform::Topic::kSpeechOn, "Speech on.");
  platform::set_answer(platform::Topic::kSpeechOff, "Speech off.");
  for (int i = 1; i < argc; ++i) {
    if (!step(argv[i])) {
      std::fprintf(stderr, "say_lines: no step %s\n", argv[i]);
      return 2;
    }
  }
  std::printf("done: %d waits behind\n", waits_behind);
  platform::end_program(0);
}

// SDL's off-screen GL driver leaves allocations at exit that the leak
// checker cannot name; the address and undefined-behaviour checks stay on.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer asks for.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
