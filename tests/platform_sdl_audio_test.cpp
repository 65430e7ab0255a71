// SPDX-FileCopyrightText: The Vortane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The SDL platform's speaker: tones exact to the sample in the stream that
// reaches the device (the disk driver writes it to a file), and the same
// timing with no audio device at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

namespace {

constexpr std::uint64_t kSequenceNs = 365'000'000;

// A tone, a pause, another tone, a long pause (the device runs dry), a last
// tone that ends the program's sound: 365 ms of the program's time.
void play_sequence() {
  platform::speaker_on(1000);
  platform::delay_ms(10);
  platform::speaker_off();
  platform::delay_ms(20);
  platform::speaker_on(880);
  platform::delay_ms(20);
  platform::speaker_off();
  platform::delay_ms(300);
  platform::speaker_on(200);
  platform::delay_ms(10);
  platform::speaker_off();
  platform::delay_ms(5);
}

// A sound far longer than the lead queued ahead of it, in steps as short
// as the cup's rattle: 40 tones of 10 ms, each followed by 10 ms of
// silence, 800 ms. Each step queues only up to its own end, so a device
// that plays faster than the sound's rate eats into the lead until it
// runs dry in the middle of the sound.
constexpr int kBeats = 40;
constexpr std::uint64_t kBeatsNs = kBeats * 20'000'000ull;
void play_beats() {
  for (int beat = 0; beat < kBeats; ++beat) {
    platform::speaker_on(1000);
    platform::delay_ms(10);
    platform::speaker_off();
    platform::delay_ms(10);
  }
}

// In a fresh process with the given audio driver: plays the sequence and
// ends with 0 when the timeline moved by exactly its length, the waits
// lasted at least that long, and the device is open as expected. The system
// may wake a process very late now and then (more than the schedule's slack
// of 10 ms), so a try that fell behind is followed by another, after a
// pause; a fault in the platform fails every try.
[[noreturn]] void play_and_check(const char* driver, bool audio_expected, void (*play)() = play_sequence,
                                 std::uint64_t length_ns = kSequenceNs) {
  setenv("SDL_AUDIODRIVER", driver, 1);
  platform::set_video_mode(platform::kGraphicsMode);
  constexpr int kTries = 3;
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    platform::delay_ms(attempt == 1 ? 1 : 300); // from here on the program is on its schedule
    const std::uint64_t start_ns = sdl_testing::timeline_ns();
    play();
    const std::uint64_t moved_ns = sdl_testing::timeline_ns() - start_ns;
    const bool waited = sdl_testing::clock_ns() >= start_ns + length_ns;
    if (moved_ns == length_ns && waited && sdl_testing::audio_open() == audio_expected) platform::end_program(0);
    std::fprintf(stderr, "try %d: timeline moved %llu ns, waited long enough %d, audio %d\n", attempt,
                 static_cast<unsigned long long>(moved_ns), waited, sdl_testing::audio_open());
  }
  platform::end_program(1);
}

TEST(SdlSpeaker, WithoutAnAudioDeviceTheGameGoesOnSilentlyWithTheSameTiming) {
  EXPECT_EXIT(play_and_check("no-such-audio", false), testing::ExitedWithCode(0), "");
}

TEST(SdlSpeaker, WithADeviceTheTimingIsTheSame) {
  EXPECT_EXIT(play_and_check("dummy", true), testing::ExitedWithCode(0), "");
}

// A picture drawn as a tone starts waits until the tone leaves the device,
// at least the lead queued ahead of it (20 ms), so that it is seen as the
// tone is heard; once no sound goes on a picture shows in its next wait.
// A machine that stalled the program past the lead proves nothing either
// way, and is tried again.
[[noreturn]] void picture_with_its_tone() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::set_video_mode(platform::kGraphicsMode);
  constexpr std::uint64_t kLeadNs = 20'000'000;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    platform::delay_ms(300); // the device found, the last sound played out
    platform::framebuffer()[attempt] = 15;
    platform::speaker_on(1000);
    const std::uint64_t start_ns = sdl_testing::clock_ns();
    platform::delay_ms(5);
    const bool early = sdl_testing::picture_up_to_date();
    const bool judged = sdl_testing::clock_ns() < start_ns + kLeadNs;
    platform::delay_ms(35);
    platform::speaker_off();
    const bool with_tone = sdl_testing::picture_up_to_date();
    platform::delay_ms(300);
    platform::framebuffer()[attempt] = 0;
    platform::delay_ms(15); // a wait long enough to present in
    const bool silent_at_once = sdl_testing::picture_up_to_date();
    if (judged) {
      if (!early && with_tone && silent_at_once) platform::end_program(0);
      std::fprintf(stderr, "shown before its tone %d, with it %d, a silent one at once %d\n", early, with_tone,
                   silent_at_once);
      platform::end_program(1);
    }
  }
  platform::end_program(2);
}

TEST(SdlSpeaker, APictureDrawnAsAToneStartsShowsAsTheToneLeavesTheDevice) {
  EXPECT_EXIT(picture_with_its_tone(), testing::ExitedWithCode(0), "");
}

struct SoundRun {
  std::size_t first = 0; // first non-zero sample
  std::size_t end = 0;   // one past the last
  int sign_changes = 0;
};

// The stretches of sound in a stream, split at gaps of silence.
std::vector<SoundRun> runs_of_sound(const std::vector<std::int16_t>& samples) {
  std::vector<SoundRun> runs;
  int last_sign = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    const int sign = samples[i] > 0 ? 1 : -1;
    if (runs.empty() || i - runs.back().end > 48) {
      runs.push_back({i, i + 1, 0});
    } else {
      if (sign != last_sign) ++runs.back().sign_changes;
      runs.back().end = i + 1;
    }
    last_sign = sign;
  }
  return runs;
}

// The samples the disk driver wrote.
std::vector<std::int16_t> read_capture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

TEST(SdlSpeaker, TheStreamHoldsEachToneForItsDurationToTheSample) {
  const std::string path = testing::TempDir() + "vortane_speaker.raw";
  std::remove(path.c_str());
  EXPECT_EXIT(
      {
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        play_and_check("disk", true);
      },
      testing::ExitedWithCode(0), "");

  const std::vector<std::int16_t> samples = read_capture(path);
  // The last try is the one that kept its schedule: its three tones are
  // the last three stretches of sound. A try that fell behind before it
  // may have had a tone cut in two by the device running dry, so the
  // stretches before those three are not counted.
  ASSERT_FALSE(samples.empty()) << path;
  std::vector<SoundRun> runs = runs_of_sound(samples);
  ASSERT_GE(runs.size(), 3u);
  runs.erase(runs.begin(), runs.end() - 3);
  constexpr int kTail = 4; // the speaker filter lets the last edge out over 4 samples
  // 48 samples per ms: 10 ms of 1000 Hz, 20 ms of silence, 20 ms of 880 Hz.
  EXPECT_NEAR(static_cast<double>(runs[0].end - runs[0].first - kTail), 480, 1);
  EXPECT_NEAR(static_cast<double>(runs[1].first - (runs[0].end - kTail)), 960, 1);
  EXPECT_NEAR(static_cast<double>(runs[1].end - runs[1].first - kTail), 960, 1);
  EXPECT_NEAR(runs[0].sign_changes, 19, 1); // 10 cycles
  EXPECT_NEAR(runs[1].sign_changes, 35, 1); // 17.6 cycles
  // After the device ran dry the next tone is whole, and so is the last
  // one, played out before the program ended.
  EXPECT_NEAR(static_cast<double>(runs[2].end - runs[2].first - kTail), 480, 1);
  EXPECT_NEAR(runs[2].sign_changes, 3, 1); // 2 cycles
  std::remove(path.c_str());
}

// SDL's disk driver sleeps a period's whole milliseconds between periods,
// as a device clocked by a millisecond timer does: with a period of 5.33 ms
// it played 6.7 % fast, and 300 ms into a long sound the queue ran dry and
// the rest of the sound came a lead late.
TEST(SdlSpeaker, ALongSoundKeepsItsBeatOnADeviceThatSleepsWholeMilliseconds) {
  const std::string path = testing::TempDir() + "vortane_beats.raw";
  std::remove(path.c_str());
  EXPECT_EXIT(
      {
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        play_and_check("disk", true, play_beats, kBeatsNs);
      },
      testing::ExitedWithCode(0), "");

  const std::vector<std::int16_t> samples = read_capture(path);
  ASSERT_FALSE(samples.empty()) << path;
  // The last try kept its schedule: its beats are the last stretches.
  std::vector<SoundRun> runs = runs_of_sound(samples);
  ASSERT_GE(runs.size(), static_cast<std::size_t>(kBeats));
  runs.erase(runs.begin(), runs.end() - kBeats);
  for (int beat = 1; beat < kBeats; ++beat)
    EXPECT_NEAR(static_cast<double>(runs[beat].first - runs[beat - 1].first), 960, 1) << "beat " << beat;
  std::remove(path.c_str());
}

} // namespace
