// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speaker's sound as samples: a square wave on the program's own
// timeline, through a gentle low-pass like the paper cone of a PC speaker.
// Pure arithmetic, no SDL: the audio device only queues what this renders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

inline constexpr int kAudioRateHz = 48'000;
// About -12 dBFS: loud enough to hear, far from clipping after the filter.
inline constexpr std::int16_t kToneAmplitude = 8'192;
// The filter is a short binomial FIR, so an edge is spread over this many
// samples and a stopped tone is silent again after kToneTailSamples.
inline constexpr int kToneFilterTaps = 5;
inline constexpr int kToneTailSamples = kToneFilterTaps - 1;

// The sample of the stream at a time on the timeline. Computed from the
// absolute time, so that many tones never drift (48 samples per ms).
constexpr std::uint64_t sample_at_ns(std::uint64_t time_ns) { return time_ns * 6 / 125'000; }

class SquareWave {
public:
  // Starts or retunes the tone; below 19 Hz nothing changes. A tone that
  // starts from silence begins on the high half of its first cycle.
  void start(std::uint16_t frequency_hz);
  void stop() { sounding_ = false; }
  bool sounding() const { return sounding_; }
  // Stopped, and the last edge has left the filter: only zeros follow.
  bool silent() const;
  void render(std::int16_t* out, std::size_t count);

private:
  bool sounding_ = false;
  std::uint32_t frequency_hz_ = 0;
  // The position in the cycle in 1/48 000 of a cycle: adding the
  // frequency each sample is exact, so the pitch has no rounding error.
  std::uint32_t phase_ = 0;
  std::int32_t history_[kToneTailSamples] = {}; // the last raw samples, newest first
};

// The wave with its place in the stream: tone changes happen at samples of
// the timeline, and rendering runs up to a given sample.
class ToneStream {
public:
  SquareWave& wave() { return wave_; }
  const SquareWave& wave() const { return wave_; }
  std::uint64_t position() const { return position_; }
  // Appends the samples from the current position up to (not including)
  // `sample`; nothing when the stream is already there.
  void render_until(std::uint64_t sample, std::vector<std::int16_t>& out);
  // Moves over silence without rendering it (the device has run dry).
  void skip_to(std::uint64_t sample);

private:
  SquareWave wave_;
  std::uint64_t position_ = 0;
};

} // namespace platform
