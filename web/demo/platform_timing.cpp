// Measures, in the browser, how long the SDL platform's waits really take
// when the game's own patterns of drawing, tones and waits run on it: the
// dice slide, the cup shake, plain waits, and retrace polls. Each line of
// output gives the time the native game takes by design and the time
// measured, for the browser test to compare.
#include <chrono>
#include <cstdio>

#include "platform/platform.h"

namespace {

struct Pattern {
  const char* name;
  int repeats;
  unsigned delay_ms;      // each repeat's wait
  int tone_steps;         // tone steps of delay_ms each instead of one wait
  bool draws;             // whether each repeat changes the screen first
  bool waits_for_retrace; // whether each repeat waits for blanking first
};

// The game's own patterns: a die sliding in 15 ms steps, a cup shake frame
// with its four 10 ms tone steps, the click loop's 40 ms pass, retraces.
constexpr Pattern kPatterns[] = {
    {"slide", 120, 15, 0, true, false},
    {"shake", 16, 10, 4, true, false},
    {"idle", 25, 40, 0, false, false},
    {"retrace", 200, 0, 0, true, true},
};

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void wait_for_retrace() {
  while (platform::display_status() & platform::kStatusBlanking) {
  }
  while (!(platform::display_status() & platform::kStatusBlanking)) {
  }
}

void run(const Pattern& pattern) {
  std::uint8_t* screen = platform::framebuffer();
  const double start = now_ms();
  for (int i = 0; i < pattern.repeats; ++i) {
    if (pattern.waits_for_retrace) wait_for_retrace();
    if (pattern.draws) screen[(i * 7) % platform::kScreenBytes] ^= 0x0F;
    if (pattern.tone_steps == 0) {
      if (pattern.delay_ms) platform::delay_ms(pattern.delay_ms);
      continue;
    }
    for (int step = 0; step < pattern.tone_steps; ++step) {
      platform::speaker_on(static_cast<std::uint16_t>(50 * (step + 1)));
      platform::delay_ms(pattern.delay_ms);
      platform::speaker_off();
    }
  }
  const double took_ms = now_ms() - start;
  const unsigned designed_ms =
      pattern.repeats * pattern.delay_ms * static_cast<unsigned>(pattern.tone_steps ? pattern.tone_steps : 1);
  std::printf("timing %s: designed %u ms, took %.1f ms\n", pattern.name, designed_ms, took_ms);
}

} // namespace

int main() {
  platform::set_video_mode(platform::kGraphicsMode);
  std::uint8_t* screen = platform::framebuffer();
  for (int i = 0; i < platform::kScreenBytes; ++i) screen[i] = static_cast<std::uint8_t>(i % 320);
  platform::delay_ms(500); // the page settles first
  for (const Pattern& pattern : kPatterns) run(pattern);
  std::printf("timing done\n");
  std::fflush(stdout);
  platform::end_program(0);
}
