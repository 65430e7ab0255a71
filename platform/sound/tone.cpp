// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/tone.h"

#include <algorithm>

#include "platform/platform.h"

namespace platform {
namespace {

// Binomial weights, (1 + z^-1)^4 / 16: -3 dB near 6 kHz, a zero at the
// Nyquist frequency. Their sum is 16, so a level of 8192 stays exact.
constexpr std::int32_t kFilterWeights[kToneFilterTaps] = {1, 4, 6, 4, 1};
constexpr std::int32_t kFilterSum = 16;

} // namespace

void SquareWave::start(std::uint16_t frequency_hz) {
  if (frequency_hz < kLowestToneHz) return;
  if (!sounding_) phase_ = 0;
  frequency_hz_ = frequency_hz;
  sounding_ = true;
}

bool SquareWave::silent() const {
  return !sounding_ && std::all_of(std::begin(history_), std::end(history_), [](std::int32_t s) { return s == 0; });
}

void SquareWave::render(std::int16_t* out, std::size_t count) {
  constexpr std::uint32_t kHalfCycle = kAudioRateHz / 2;
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t raw = 0;
    if (sounding_) {
      raw = phase_ < kHalfCycle ? kToneAmplitude : -kToneAmplitude;
      phase_ = (phase_ + frequency_hz_) % kAudioRateHz;
    }
    std::int32_t sum = kFilterWeights[0] * raw;
    for (int tap = 1; tap < kToneFilterTaps; ++tap) sum += kFilterWeights[tap] * history_[tap - 1];
    for (int tap = kToneTailSamples - 1; tap > 0; --tap) history_[tap] = history_[tap - 1];
    history_[0] = raw;
    out[i] = static_cast<std::int16_t>(sum / kFilterSum);
  }
}

void ToneStream::render_until(std::uint64_t sample, std::vector<std::int16_t>& out) {
  if (sample <= position_) return;
  const std::size_t count = static_cast<std::size_t>(sample - position_);
  const std::size_t first = out.size();
  out.resize(first + count);
  wave_.render(out.data() + first, count);
  position_ = sample;
}

void ToneStream::skip_to(std::uint64_t sample) { position_ = std::max(position_, sample); }

} // namespace platform
