// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speaker's samples, exact to the sample: tone lengths on the timeline,
// no drift over many tones, the pitch, silence, the lowest tone, the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sound/tone.h"

namespace {

using platform::kToneTailSamples;
using platform::sample_at_ns;
using platform::ToneStream;

constexpr std::uint64_t kMsNs = 1'000'000;

// Index of the first and one past the last non-zero sample from `from` on.
struct Span {
  std::size_t first = 0;
  std::size_t end = 0;
};
Span nonzero_span(const std::vector<std::int16_t>& samples, std::size_t from = 0) {
  Span span{samples.size(), 0};
  for (std::size_t i = from; i < samples.size(); ++i)
    if (samples[i] != 0) {
      if (span.first == samples.size()) span.first = i;
      span.end = i + 1;
    }
  return span;
}

int sign_changes(const std::vector<std::int16_t>& samples) {
  int changes = 0, last_sign = 0;
  for (std::int16_t s : samples) {
    const int sign = (s > 0) - (s < 0);
    if (sign == 0) continue;
    if (last_sign != 0 && sign != last_sign) ++changes;
    last_sign = sign;
  }
  return changes;
}

// Plays one tone the way the program does: start, wait, stop, on a
// timeline in nanoseconds.
void tone(ToneStream& stream, std::vector<std::int16_t>& out, std::uint64_t start_ns, std::uint16_t hz,
          std::uint64_t duration_ns) {
  stream.render_until(sample_at_ns(start_ns), out);
  stream.wave().start(hz);
  stream.render_until(sample_at_ns(start_ns + duration_ns), out);
  stream.wave().stop();
}

struct LengthCase {
  std::uint16_t hz;
  unsigned duration_ms;
};
constexpr LengthCase kLengthCases[] = {{1000, 10}, {50, 10}, {100, 10}, {150, 10}, {80, 30}, {200, 20}, {1760, 20}};

TEST(Tone, ToneLastsItsDurationToTheSample) {
  for (const LengthCase& c : kLengthCases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz for " << c.duration_ms << " ms");
    ToneStream stream;
    std::vector<std::int16_t> out;
    tone(stream, out, 7 * kMsNs, c.hz, c.duration_ms * kMsNs);
    stream.render_until(sample_at_ns(100 * kMsNs), out);
    const Span span = nonzero_span(out);
    // The first sample of the tone is the first that sounds; the filter
    // lets the last edge out over its tail, so the last sound is the tail's
    // end: 48 samples per ms in between, exactly.
    EXPECT_EQ(span.first, 7u * 48);
    EXPECT_EQ(span.end - span.first, c.duration_ms * 48u + kToneTailSamples);
  }
}

TEST(Tone, ManyTonesOnAnUnevenScheduleDoNotDrift) {
  // Start times that are not whole samples (17.333 333 ms apart): each tone
  // still starts at the sample of its own absolute time.
  constexpr int kTones = 600;
  constexpr std::uint64_t kSpacingNs = 17'333'333;
  ToneStream stream;
  std::vector<std::int16_t> out;
  for (int k = 0; k < kTones; ++k) tone(stream, out, k * kSpacingNs, 100 + 5 * (k % 7), 10 * kMsNs);
  stream.render_until(sample_at_ns(kTones * kSpacingNs), out);
  ASSERT_EQ(out.size(), sample_at_ns(kTones * kSpacingNs));
  std::size_t from = 0;
  for (int k = 0; k < kTones; ++k) {
    const std::uint64_t start = sample_at_ns(k * kSpacingNs);
    const std::uint64_t stop = sample_at_ns(k * kSpacingNs + 10 * kMsNs);
    // Each tone is alone in its stretch; the next one starts at least 7 ms on.
    std::vector<std::int16_t> stretch(out.begin() + static_cast<std::ptrdiff_t>(from),
                                      out.begin() + static_cast<std::ptrdiff_t>(stop + kToneTailSamples));
    const Span span = nonzero_span(stretch);
    ASSERT_EQ(from + span.first, start) << "tone " << k;
    ASSERT_EQ(from + span.end, stop + kToneTailSamples) << "tone " << k;
    from = stop + kToneTailSamples;
  }
}

TEST(Tone, PitchIsExactOverASecond) {
  // A tone of f Hz starting on a high half cycle has 2f - 1 edges within
  // one second: no pitch error from rounding the period to samples.
  for (std::uint16_t hz : {19, 50, 80, 100, 150, 200, 440, 880, 1760, 3001}) {
    SCOPED_TRACE(testing::Message() << hz << " Hz");
    ToneStream stream;
    std::vector<std::int16_t> out;
    stream.wave().start(hz);
    stream.render_until(platform::kAudioRateHz, out);
    EXPECT_EQ(sign_changes(out), 2 * hz - 1);
  }
}

TEST(Tone, SilenceStaysZero) {
  ToneStream stream;
  std::vector<std::int16_t> out;
  stream.render_until(4800, out);
  EXPECT_EQ(nonzero_span(out).end, 0u);
  EXPECT_TRUE(stream.wave().silent());

  tone(stream, out, 100 * kMsNs, 440, 20 * kMsNs);
  EXPECT_FALSE(stream.wave().silent()) << "the filter still holds the last edge";
  stream.render_until(stream.position() + kToneTailSamples, out);
  EXPECT_TRUE(stream.wave().silent());
  const std::size_t quiet_from = out.size();
  stream.render_until(stream.position() + 48'000, out);
  EXPECT_EQ(nonzero_span(out, quiet_from).end, 0u);
}

// A tone that starts from silence starts its cycle afresh, on the high
// half, wherever the tone before it stopped: its samples are those of the
// same tone played alone. Each first tone stops inside a low half cycle.
struct AfterCase {
  std::uint16_t first_hz;
  unsigned first_ms;
  unsigned gap_ms;
  std::uint16_t second_hz;
  unsigned second_ms;
};
constexpr AfterCase kAfterCases[] = {
    {100, 7, 20, 100, 30}, {440, 2, 5, 440, 10}, {1760, 1, 1, 150, 10}, {150, 5, 20, 80, 30}, {2700, 1, 1, 2700, 2}};

TEST(Tone, EachToneFromSilenceStartsItsCycleAfresh) {
  for (const AfterCase& c : kAfterCases) {
    SCOPED_TRACE(testing::Message() << c.first_hz << " Hz for " << c.first_ms << " ms, then " << c.second_hz << " Hz");
    const std::uint64_t second_ns = (c.first_ms + c.gap_ms) * kMsNs;
    const std::uint64_t end_ns = second_ns + (c.second_ms + 1) * kMsNs;
    ToneStream after;
    std::vector<std::int16_t> both;
    tone(after, both, 0, c.first_hz, c.first_ms * kMsNs);
    tone(after, both, second_ns, c.second_hz, c.second_ms * kMsNs);
    after.render_until(sample_at_ns(end_ns), both);
    ToneStream alone;
    std::vector<std::int16_t> one;
    tone(alone, one, second_ns, c.second_hz, c.second_ms * kMsNs);
    alone.render_until(sample_at_ns(end_ns), one);
    const auto from = static_cast<std::ptrdiff_t>(sample_at_ns(second_ns));
    ASSERT_EQ(both.size(), one.size());
    EXPECT_GT(both[static_cast<std::size_t>(from)], 0) << "the tone starts on its low half";
    EXPECT_TRUE(std::equal(both.begin() + from, both.end(), one.begin() + from));
  }
}

TEST(Tone, BelowNineteenHertzNothingChanges) {
  for (std::uint16_t low : {0, 1, 18}) {
    SCOPED_TRACE(testing::Message() << low << " Hz");
    ToneStream silent;
    std::vector<std::int16_t> out;
    silent.wave().start(low);
    EXPECT_FALSE(silent.wave().sounding());
    silent.render_until(480, out);
    EXPECT_EQ(nonzero_span(out).end, 0u);

    ToneStream sounding;
    out.clear();
    sounding.wave().start(200);
    sounding.render_until(24'000, out);
    sounding.wave().start(low); // the 200 Hz tone goes on, in phase
    sounding.render_until(48'000, out);
    EXPECT_EQ(sign_changes(out), 2 * 200 - 1);
  }
}

TEST(Tone, LevelIsAboutMinusTwelveDecibels) {
  ToneStream stream;
  std::vector<std::int16_t> out;
  stream.wave().start(200);
  stream.render_until(48'000, out);
  double square_sum = 0;
  int peak = 0;
  for (std::int16_t s : out) {
    square_sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(int{s}));
  }
  const double rms_dbfs = 20 * std::log10(std::sqrt(square_sum / out.size()) / 32768.0);
  EXPECT_NEAR(rms_dbfs, -12.0, 0.5);
  EXPECT_EQ(peak, platform::kToneAmplitude) << "the filter neither overshoots nor clips";
}

TEST(Tone, EdgesAreSoftened) {
  // The step from silence to the tone's level takes the filter's length,
  // rising all the way: no single-sample jump from zero to full level.
  ToneStream stream;
  std::vector<std::int16_t> out;
  stream.wave().start(100);
  stream.render_until(platform::kToneFilterTaps + 1, out);
  for (int i = 1; i < platform::kToneFilterTaps; ++i) {
    EXPECT_GT(out[i], out[i - 1]);
    EXPECT_LT(out[i] - out[i - 1], platform::kToneAmplitude / 2);
  }
  EXPECT_EQ(out[platform::kToneFilterTaps - 1], platform::kToneAmplitude);
}

} // namespace
