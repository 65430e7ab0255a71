// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pieces of the platform that both implementations share and that know
// nothing of SDL: the console text drawer, the mode's default colour table,
// the random generator and the display status timing.
#pragma once

#include <cstdint>

namespace platform {

struct ConsoleCursor {
  int column = 1; // 1-40
  int row = 1;    // 1-25
};

// Draws text into a 320 x 200 framebuffer from the cursor on, as the
// console of the graphics mode does: glyph pixels in kConsoleColour, the
// rest of each cell left as it was; tab to the next multiple of eight
// columns, line feed and carriage return, wrap after column 40, scroll
// after row 25.
void console_draw(std::uint8_t* framebuffer, ConsoleCursor& cursor, const char* text);

// The colour table that setting the graphics mode loads: the sixteen text
// colours, sixteen greys, a wheel of hues, black at the end.
void default_palette(std::uint8_t* table);

// Scan-line timing of the display status register, from a time in
// nanoseconds: blanking for the first part of every 31 778 ns line.
inline constexpr std::uint64_t kScanLineNs = 31'778;
inline constexpr std::uint64_t kBlankingNs = 5'720;
inline bool blanking_at(std::uint64_t time_ns) { return time_ns % kScanLineNs < kBlankingNs; }

// A small deterministic generator (xorshift, 32 bits) that yields
// non-negative numbers; the same seed gives the same dice everywhere.
class RandomGenerator {
public:
  void seed(unsigned value) {
    state_ = value * 2654435761u + 0x9E3779B9u;
    if (state_ == 0) state_ = 1;
  }
  int next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<int>(state_ >> 1);
  }

private:
  std::uint32_t state_ = 1;
};

} // namespace platform
